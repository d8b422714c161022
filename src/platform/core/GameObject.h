#pragma once
// A scene object: a name, a tag, an active flag, a transform, components and ordered children.
// Objects own their children and components. A tree that belongs to no scene is a template
// (see Template): its components never receive hooks until it is instanced.

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace nw {

class Component;
class Scene;

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Active flags: the object's own, and in the hierarchy (it and every parent active).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const {
        assert(index < children_.size());
        return *children_[index];
    }
    // A descendant by a path of names, "Model/Pivot"; null when there is none.
    GameObject* Find(std::string_view path) const;
    // Moves this object under newParent (null: the scene root), keeping its local transform.
    void SetParent(GameObject* newParent);
    std::size_t siblingIndex() const;

    // Transform. Rotation is given and read as Euler angles in degrees, exactly as set; it is
    // applied as z, then x, then y (roll, pitch, yaw).
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position) { localPosition_ = position; }
    const glm::vec3& localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const glm::vec3& euler) { localEuler_ = euler; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale) { localScale_ = scale; }
    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 worldPosition() const;
    // Places the object so its world position is `position`, whatever its parents.
    void SetWorldPosition(const glm::vec3& position);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object's component, else the nearest parent's.
    template <class T>
    T* GetComponentInParent() const;
    // This object's component, else the first in its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_[index].component; }

    // Calls the named entry point on every component of this object that exposes it.
    // Returns false when none does.
    bool SendMessage(std::string_view name);

    // The scene this object lives in; null for a template.
    Scene* scene() const { return scene_; }
    // Marks the object for removal at the end of the frame, with its children.
    void Destroy();
    bool destroyed() const { return destroyed_; }

    std::weak_ptr<const Lifetime> lifetime() const { return lifetime_; }

    // Makes an unbound deep copy: same names, tags, flags, transforms; each component copied.
    std::unique_ptr<GameObject> CloneTree() const;

  private:
    friend class Scene;
    friend class Template;
    using Cloner = std::function<std::unique_ptr<Component>(const Component&)>;
    struct Attached {
        std::unique_ptr<Component> component;
        Cloner clone;
    };

    void Attach(std::unique_ptr<Component> component, Cloner clone);
    GameObject& AdoptChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    // Recomputes activeInHierarchy_ for this object and its descendants, after its own flag
    // or its parent changed. Every frame asks it of each component, so it is kept, not walked.
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and of every parent
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<Attached> components_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
    std::shared_ptr<const Lifetime> lifetime_;
};

}  // namespace nw

#include "platform/core/Component.h"

namespace nw {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component), [](const Component& original) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(original));
    });
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const Attached& attached : components_) {
        if (auto* found = dynamic_cast<T*>(attached.component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const Attached& attached : components_) {
        if (auto* match = dynamic_cast<T*>(attached.component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* found = GetComponent<T>()) {
        return found;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace nw
