/*
 * Links a component to its object's scene. Routines and delayed calls go to the scene's scheduler
 * with this component as owner, which is how they are later stopped or queried, while entry points
 * stay in the component and are found by name. Scene access needs an attached object that is in a
 * scene; enabling and disabling also work without one.
 */
#include "platform/core/Component.h"

#include <cassert>

#include "platform/core/Scene.h"

namespace nw {

Scene& Component::scene() const {
    assert(object_ && object_->scene() && "a component in a template has no scene");
    return *object_->scene();
}

const Services& Component::services() const {
    return scene().services();
}

const Time& Component::time() const {
    return scene().time();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the scene is told, so code that runs in response reads the new value.
    enabled_ = enabled;
    if (object_ && object_->scene()) {
        object_->scene()->ActivityChanged();
    }
    // While the scene loads, only the activity change above is reported, not the enable change.
    if (object_ && object_->scene() && !object_->scene()->loading()) {
        object_->scene()->NotifyEnabledChange(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

Co Component::StartRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object can still start
    // routines.
    if (!object_->activeInHierarchy() || object_->destroyed()) {
        return {};  // a routine of an inactive object would end at once
    }
    return scene().scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(Co& co) {
    co.Stop();
}

void Component::StopAllRoutines() {
    scene().scheduler().StopAllOwnedBy(this);
}

void Component::Invoke(std::string name, std::function<void()> fn, float seconds) {
    // The call is dropped, not postponed until the object becomes active.
    if (!object_->activeInHierarchy() || object_->destroyed()) {
        return;
    }
    scene().scheduler().Invoke(this, std::move(name), std::move(fn), seconds);
}

void Component::CancelInvoke(std::string_view name) {
    scene().scheduler().CancelInvoke(this, name);
}

void Component::CancelInvoke() {
    scene().scheduler().CancelAllInvokes(this);
}

bool Component::IsInvoking(std::string_view name) const {
    return scene().scheduler().IsInvoking(this, name);
}

// Exposing a name again replaces its function, so each name has one entry and CallEntryPoint can
// stop at the first match.
void Component::ExposeEntryPoint(std::string name, std::function<void()> fn) {
    for (auto& [existing, call] : entryPoints_) {
        if (existing == name) {
            call = std::move(fn);
            return;
        }
    }
    entryPoints_.emplace_back(std::move(name), std::move(fn));
}

bool Component::CallEntryPoint(std::string_view name) {
    for (auto& [existing, call] : entryPoints_) {
        if (existing == name) {
            // Growing entryPoints_ could move the running function and re-exposing its name would
            // overwrite it; the copy survives both.
            const auto entry = call;  // the call may register more entry points
            entry();
            return true;
        }
    }
    return false;
}

// The token is the object's own, so every component on one object returns the same lifetime.
std::weak_ptr<const Lifetime> Component::lifetime() const {
    assert(object_ && "a component is attached before anyone refers to it");
    return object_->lifetime();
}

}  // namespace nw
