#pragma once
// The scene: every live object, the frame loop and the clock. A backend builds one, fills it
// (src/scene), calls FinishLoading(), then Step() once per frame.
//
// One frame, in order:
//   1. input: the backend samples this frame's pressed actions (InputSource::BeginFrame)
//   2. Start for components that have not started, then Update of every active component,
//      in creation order
//   3. routines whose waits are due resume (time order); due delayed calls run; animators
//      advance and fire their events
//   4. render (the backend's render hook)
//   5. routines waiting for the end of the frame resume
//   6. objects destroyed in this frame are removed

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Services.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace nw {

class Animator;
class Camera;

class Scene {
  public:
    explicit Scene(Services services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Building. While the scene is loading, components added get Awake only at FinishLoading,
    // so scene data can wire references between objects first. After that, Awake runs at once.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& source, GameObject* parent,
                            const glm::vec3& localPosition);
    void FinishLoading();
    bool loading() const { return loading_; }

    // Lookup among live objects, in creation order.
    GameObject* FindObject(std::string_view name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    // Every camera, in creation order (some may be gone): Camera::Main looks here each frame
    // rather than through every component.
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }
    std::size_t objectCount() const;

    // One frame of `unscaledSeconds` of real time (already clamped by the backend):
    // BeginFrame, StartPending, FinishFrame. A runner that must act between the first-frame
    // steps and the updates (the sim's UI events of frame 0) calls the three itself.
    void Step(float unscaledSeconds);
    void BeginFrame(float unscaledSeconds);  // advances the clock to the new frame
    void StartPending();                     // Start for components that have not started
    void FinishFrame();                      // updates, then steps 3 to 6
    void SetRenderHook(std::function<void(Scene&)> hook) { renderHook_ = std::move(hook); }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    const Services& services() const { return services_; }
    Scheduler& scheduler() { return scheduler_; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Animator;

    void Register(GameObject& object);  // binds a new tree to this scene
    void Awaken(GameObject& root);      // Awake + OnEnable for a new tree
    void AwakeComponent(Component& component);
    void RefreshEnabled(GameObject& root);  // OnEnable/OnDisable after activation changes
    void NotifyEnabledChange(Component& component);
    void AddComponent(Component& component);  // a new component joins the frame's lists
    void StartComponent(Component& component);
    void ActivityChanged() { startScanDue_ = true; }
    void MarkDestroyed(GameObject& object);
    void RemoveDestroyed();
    void UpdateAll();
    void AdvanceAnimators();
    void AddAnimator(Animator& animator);

    Services services_;
    Time time_;
    Scheduler scheduler_;
    std::function<void(Scene&)> renderHook_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> components_;  // creation order
    std::vector<Ref<Component>> unstarted_;   // creation order: those still waiting for Start
    // Started components that may have an Update, in creation order. A component joins when
    // it starts and leaves once its Update turns out to be the empty base one.
    struct Updater {
        std::uint64_t order = 0;
        Ref<Component> component;
    };
    std::vector<Updater> updating_;
    std::uint64_t created_ = 0;  // components made so far: the next one's creation order
    // Set by whatever can make a waiting component active and enabled (a new component, an
    // object activated or moved, a component enabled); StartPending looks only then.
    bool startScanDue_ = true;
    std::vector<Ref<Animator>> animators_;  // creation order
    std::vector<Ref<Camera>> cameras_;      // creation order
    std::vector<Ref<GameObject>> pendingDestroy_;
    bool loading_ = true;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
    for (const Ref<Component>& ref : components_) {
        Component* component = ref.get();
        if (!component) {
            continue;
        }
        if (auto* match = dynamic_cast<T*>(component)) {
            if (includeInactive || component->gameObject().activeInHierarchy()) {
                return match;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (const Ref<Component>& ref : components_) {
        Component* component = ref.get();
        if (!component) {
            continue;
        }
        if (auto* match = dynamic_cast<T*>(component)) {
            if (includeInactive || component->gameObject().activeInHierarchy()) {
                found.push_back(match);
            }
        }
    }
    return found;
}

}  // namespace nw
