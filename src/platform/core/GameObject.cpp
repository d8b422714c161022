/*
 * Keeps a tree of owned objects consistent while it is switched, moved, copied and extended. Each
 * object caches whether it and its parents are active, and changes to a flag or a parent push that
 * value down the tree before the scene is told, so the scene never sees stale flags. Moving an
 * object goes through DetachChild and AdoptChild, or the scene's root list, with ownership handed
 * along. World transforms are not cached: they are computed up the parent chain on each call.
 * Scene hooks are skipped for trees without a scene and, apart from ActivityChanged and
 * AddComponent, while the scene is loading.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"

namespace nw {

GameObject::GameObject(std::string name)
    : name_(std::move(name)), lifetime_(std::make_shared<const Lifetime>()) {}

GameObject::~GameObject() {
    // Refs to this object and its components read as none from here on, also for code that
    // runs while the children and components below are torn down.
    lifetime_.reset();
}

void GameObject::RefreshActiveInHierarchy() {
    // Reads only the parent's cached value, so the parent must be up to date first; the recursion
    // runs from the top down for that reason. A child whose own flag is off stays false when its
    // parent is switched, and its subtree is not visited.
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return;  // the children already agree with an unchanged parent
    }
    activeInHierarchy_ = active;
    for (const auto& child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (scene_) {
        scene_->ActivityChanged();
    }
    if (scene_ && !scene_->loading()) {
        scene_->RefreshEnabled(*this);
    }
}

// Takes one name per round: "Model/Pivot" looks for "Model" among the children, then for "Pivot"
// among that child's children. The first child with a matching name is taken and later namesakes
// are not tried. An empty path gives the object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::size_t GameObject::siblingIndex() const {
    // An object without a parent is counted among the scene's roots, so it must belong to a scene.
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    assert(false && "an object is always among its parent's children");
    return 0;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) {
        return;
    }
    assert(!newParent || newParent->scene_ == scene_);
    // Holds ownership between the old place and the new one; without it, erasing the list entry
    // would delete this object in the middle of its own method.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->DetachChild(*this);
    } else {
        assert(scene_ && "a template root has no parent to leave");
        auto& roots = scene_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(),
                               [&](const auto& r) { return r.get() == this; });
        assert(it != roots.end());
        self = std::move(*it);
        roots.erase(it);
    }
    // Either way the object goes to the end of the new list, and its active state is recomputed
    // under the new parent. Its old sibling position is not kept.
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        parent_ = nullptr;
        RefreshActiveInHierarchy();
        scene_->roots_.push_back(std::move(self));
    }
    if (scene_) {
        scene_->ActivityChanged();
    }
    if (scene_ && !scene_->loading()) {
        scene_->RefreshEnabled(*this);
    }
}

glm::mat4 GameObject::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    // While m is still a bare translation, a turn by zero leaves it exactly as it is (its
    // axes are unit vectors, the turn's cosine 1 and sine 0), so it is skipped: most objects
    // are not turned, and this runs for every object in every frame.
    bool turned = false;
    const auto turn = [&](float degrees, glm::vec3 axis) {
        // Once one turn has been made, the later ones run even at zero degrees, as the axes may no
        // longer be exact unit vectors. Angles (0, 0, 45) make one rotation; (0, 90, 0) make all
        // three.
        if (turned || degrees != 0.0f) {
            m = glm::rotate(m, glm::radians(degrees), axis);
            turned = true;
        }
    };
    turn(localEuler_.y, glm::vec3(0, 1, 0));
    turn(localEuler_.x, glm::vec3(1, 0, 0));
    turn(localEuler_.z, glm::vec3(0, 0, 1));
    return glm::scale(m, localScale_);
}

glm::mat4 GameObject::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 GameObject::worldPosition() const {
    return glm::vec3(worldMatrix()[3]);
}

void GameObject::SetWorldPosition(const glm::vec3& position) {
    if (!parent_) {
        localPosition_ = position;
        return;
    }
    // Undoes the parents' transform: under a parent at x = 10 with scale 2, world x = 14 becomes
    // local x = 2. The parent's matrix must be invertible, so no scale above may be zero.
    localPosition_ = glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(position, 1.0f));
}

bool GameObject::SendMessage(std::string_view name) {
    bool received = false;
    // Entry points may add components; index so growth is safe.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The call stands before the "or" so that a component that has already answered does not
        // keep the later ones from being called.
        received = components_[i].component->CallEntryPoint(name) || received;
    }
    return received;
}

void GameObject::Destroy() {
    assert(scene_ && "templates are not destroyed, they are dropped");
    if (!destroyed_) {
        scene_->MarkDestroyed(*this);
    }
}

std::unique_ptr<GameObject> GameObject::CloneTree() const {
    auto copy = std::make_unique<GameObject>(name_);
    copy->tag_ = tag_;
    copy->activeSelf_ = activeSelf_;
    // The copy has no parent yet, so its hierarchy state equals its own flag. AdoptChild corrects
    // it for the descendants as each finished subtree is attached.
    copy->activeInHierarchy_ = activeSelf_;
    copy->localPosition_ = localPosition_;
    copy->localEuler_ = localEuler_;
    copy->localScale_ = localScale_;
    for (const Attached& attached : components_) {
        // The copy has no scene, so Attach only stores the component and runs no hooks. The cloner
        // is passed on so that the copy can itself be cloned.
        copy->Attach(attached.clone(*attached.component), attached.clone);
    }
    for (const auto& child : children_) {
        copy->AdoptChild(child->CloneTree());
    }
    return copy;
}

void GameObject::Attach(std::unique_ptr<Component> component, Cloner clone) {
    // The component stays at its heap address when the pointer moves into the list, so this
    // reference remains valid even if a hook adds more components and the list grows. The owner is
    // set before the scene can call into the component.
    Component& added = *component;
    added.object_ = this;
    components_.push_back({std::move(component), std::move(clone)});
    if (scene_) {
        scene_->AddComponent(added);
        if (!scene_->loading()) {
            scene_->AwakeComponent(added);
            scene_->NotifyEnabledChange(added);
        }
    }
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    // The parent is set before the refresh, which reads it. The child's scene is left as it is.
    child->parent_ = this;
    child->RefreshActiveInHierarchy();
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    assert(it != children_.end());
    std::unique_ptr<GameObject> detached = std::move(*it);
    children_.erase(it);
    // With no parent, the refresh brings the hierarchy state back to the child's own flag.
    detached->parent_ = nullptr;
    detached->RefreshActiveInHierarchy();
    return detached;
}

}  // namespace nw
