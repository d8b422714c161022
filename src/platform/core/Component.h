#pragma once
// The one base class of the game's components. The engine calls the hooks:
//   Awake     once, when the component is created (after the whole scene is built, for the
//             objects of a scene being loaded; at once for objects made later)
//   OnEnable  each time it becomes active and enabled
//   OnDisable each time it stops being active and enabled
//   Start     once, before its first Update, after every component of the scene had Awake
//   Update    every frame while active and enabled
// Components find each other in Awake or Start and keep Refs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace nw {

class GameObject;
class Scene;

class Component {
  public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    const Services& services() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines and delayed calls belong to this component: they end when its object is
    // destroyed or deactivated. Starting one on an inactive object does nothing.
    Co StartRoutine(Routine routine);
    void StopRoutine(Co& co);
    void StopAllRoutines();
    void Invoke(std::string name, std::function<void()> fn, float seconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Named entry points that animation events call (see Animator). Register them in Awake.
    void ExposeEntryPoint(std::string name, std::function<void()> fn);
    bool CallEntryPoint(std::string_view name);

    std::weak_ptr<const Lifetime> lifetime() const;

    template <class T>
    T* GetComponent() const;

  protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}  // clones start unbound
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A component that does not override Update reaches this once; the scene then stops
    // calling it, so a frame costs only the components that do something in it.
    virtual void Update() { updates_ = false; }

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable sent and OnDisable not yet
    bool updates_ = true;          // false once the base Update ran: nothing to do per frame
    std::uint64_t order_ = 0;      // place in its scene's creation order
    std::vector<std::pair<std::string, std::function<void()>>> entryPoints_;
};

}  // namespace nw

#include "platform/core/GameObject.h"

namespace nw {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
}  // namespace nw
