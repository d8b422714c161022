/*
 * Runs the life of scene objects, from creation through each frame to removal. New components are
 * registered, then get Awake and OnEnable, and wait in unstarted_ until StartPending starts them
 * and puts them in updating_. Step fixes the frame's order: clock, starts, updates, routines,
 * delayed calls, animators, drawing, end-of-frame waits, removal. The scene owns the root objects
 * and parents own their children, while the component lists hold only Refs. Destroying therefore
 * just marks an object, and RemoveDestroyed frees it once the rest of the frame has run.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Animator.h"
#include "platform/core/Camera.h"

namespace nw {

namespace {
// Visits a parent before its children, and children in index order. The child count is read again
// on each turn, so children appended by f are visited too, but f must not remove any.
template <class F>
void ForEachInTree(GameObject& root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        ForEachInTree(root.child(i), f);
    }
}
}  // namespace

Scene::Scene(Services services) : services_(services), scheduler_(time_) {}

Scene::~Scene() {
    // Objects go first: their routines' frames, freed by the scheduler afterwards, only hold
    // Refs and plain values.
    roots_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    object->scene_ = this;
    if (parent) {
        assert(parent->scene_ == this);
        return parent->AdoptChild(std::move(object));
    }
    roots_.push_back(std::move(object));
    // Objects are held by pointer, so this reference stays good when roots_ grows.
    return *roots_.back();
}

GameObject& Scene::Instantiate(const Template& source, GameObject* parent) {
    return Instantiate(source, parent, source.root().localPosition());
}

GameObject& Scene::Instantiate(const Template& source, GameObject* parent,
                               const glm::vec3& localPosition) {
    // The position is set before Awake so components see where they stand.
    std::unique_ptr<GameObject> clone = source.root().CloneTree();
    clone->SetLocalPosition(localPosition);
    GameObject* placed = nullptr;
    if (parent) {
        assert(parent->scene_ == this);
        placed = &parent->AdoptChild(std::move(clone));
    } else {
        roots_.push_back(std::move(clone));
        placed = roots_.back().get();
    }
    Register(*placed);
    // While loading, Awake is held back until FinishLoading, so that it runs once the whole scene
    // is in place.
    if (!loading_) {
        Awaken(*placed);
    }
    return *placed;
}

// Parents are visited first, so their components get lower order numbers than those of their
// children.
void Scene::Register(GameObject& root) {
    ForEachInTree(root, [&](GameObject& object) {
        object.scene_ = this;
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            AddComponent(object.component(i));
        }
    });
}

void Scene::AddComponent(Component& component) {
    // The number never changes afterwards and sets the component's place in the update order,
    // however late it starts.
    component.order_ = created_++;
    components_.emplace_back(component);
    unstarted_.emplace_back(component);
    if (auto* camera = dynamic_cast<Camera*>(&component)) {
        cameras_.emplace_back(*camera);
    }
    ActivityChanged();
}

void Scene::StartComponent(Component& component) {
    component.started_ = true;
    // Mostly appended: components tend to start in the order they were made.
    auto place = std::upper_bound(
        updating_.begin(), updating_.end(), component.order_,
        [](std::uint64_t order, const Updater& updater) { return order < updater.order; });
    // Listed before Start runs, so the component also gets its first Update in this frame. One
    // with order 5 that was enabled late goes between orders 3 and 9.
    updating_.insert(place, Updater{component.order_, Ref<Component>(component)});
    component.Start();
}

// The components are gathered before any callback runs, because Awake and OnEnable may change the
// tree. The Refs let both passes skip a component that has gone in the meantime.
void Scene::Awaken(GameObject& root) {
    std::vector<Component*> created;
    ForEachInTree(root, [&](GameObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            created.push_back(&object.component(i));
        }
    });
    // Every Awake of the new tree before any OnEnable, so OnEnable may use what Awake found.
    std::vector<Ref<Component>> refs(created.begin(), created.end());
    for (const Ref<Component>& ref : refs) {
        if (Component* component = ref.get()) {
            AwakeComponent(*component);
        }
    }
    for (const Ref<Component>& ref : refs) {
        if (Component* component = ref.get()) {
            NotifyEnabledChange(*component);
        }
    }
}

void Scene::FinishLoading() {
    assert(loading_);
    loading_ = false;
    ActivityChanged();
    // A copy, because an Awake that instantiates something appends to components_. As loading_ is
    // already false, such new objects are awoken at once by Instantiate itself.
    const std::vector<Ref<Component>> loaded = components_;
    for (const Ref<Component>& ref : loaded) {
        if (Component* component = ref.get()) {
            AwakeComponent(*component);
        }
    }
    for (const Ref<Component>& ref : loaded) {
        if (Component* component = ref.get()) {
            NotifyEnabledChange(*component);
        }
    }
}

// Runs for inactive and disabled components too. The flag is set before the call, so a nested
// request does nothing and Awake happens once.
void Scene::AwakeComponent(Component& component) {
    if (component.awoken_) {
        return;
    }
    component.awoken_ = true;
    component.Awake();
}

// Compares the state a component should have with the one it was last told, so OnEnable and
// OnDisable alternate however often this is called. Objects marked destroyed count as disabled,
// and nothing is told before Awake.
void Scene::NotifyEnabledChange(Component& component) {
    if (!component.awoken_) {
        return;
    }
    const bool shouldBeEnabled = component.isActiveAndEnabled() && !component.object_->destroyed();
    if (shouldBeEnabled && !component.enableNotified_) {
        // Set before the callback, so a change made inside OnEnable is compared with the new
        // state.
        component.enableNotified_ = true;
        component.OnEnable();
    } else if (!shouldBeEnabled && component.enableNotified_) {
        component.enableNotified_ = false;
        if (!component.object_->activeInHierarchy()) {
            // Routines and delayed calls end with their object's activity, not with the
            // component's enabled flag.
            scheduler_.StopAllOwnedBy(&component);
        }
        component.OnDisable();
    }
}

// Tells a whole tree about a change of activity. The Refs are collected first, since the callbacks
// may alter the tree being walked.
void Scene::RefreshEnabled(GameObject& root) {
    std::vector<Ref<Component>> affected;
    ForEachInTree(root, [&](GameObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            affected.emplace_back(object.component(i));
        }
    });
    for (const Ref<Component>& ref : affected) {
        if (Component* component = ref.get()) {
            NotifyEnabledChange(*component);
        }
    }
}

// Returns the first match, parents before children and roots in order, or null. Inactive objects
// are found as well, but not those awaiting removal.
GameObject* Scene::FindObject(std::string_view name) const {
    GameObject* found = nullptr;
    for (const auto& root : roots_) {
        ForEachInTree(*root, [&](GameObject& object) {
            // The walk cannot stop early, so later matches in the same tree are passed over here.
            if (!found && object.name() == name && !object.destroyed()) {
                found = &object;
            }
        });
        if (found) {
            break;
        }
    }
    return found;
}

// Objects marked destroyed still count until RemoveDestroyed has run.
std::size_t Scene::objectCount() const {
    std::size_t count = 0;
    for (const auto& root : roots_) {
        ForEachInTree(*root, [&](GameObject&) { ++count; });
    }
    return count;
}

// The whole tree is marked, but only its top is queued, since freeing that frees the children.
void Scene::MarkDestroyed(GameObject& object) {
    ForEachInTree(object, [](GameObject& o) { o.destroyed_ = true; });
    pendingDestroy_.emplace_back(object);
}

void Scene::Step(float unscaledSeconds) {
    BeginFrame(unscaledSeconds);
    StartPending();
    FinishFrame();
}

void Scene::BeginFrame(float unscaledSeconds) {
    assert(!loading_ && "FinishLoading before the first frame");
    assert(unscaledSeconds >= 0.0f);
    if (time_.frameCount >= 0) {
        // Frame N's clock reads the time at its start: the previous frame's span is added now.
        time_.time += time_.deltaTime;
        time_.unscaledTime += time_.unscaledDeltaTime;
    }
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledSeconds;
    // Kept until the next BeginFrame adds it to the clock, so a timeScale changed during a frame
    // takes effect from the next one. At scale 0.5, a 0.02 s frame advances game time by 0.01 s.
    time_.deltaTime = unscaledSeconds * time_.timeScale;
}

void Scene::FinishFrame() {
    UpdateAll();
    scheduler_.ResumeDue();
    scheduler_.RunDueCalls();
    // After updates and routines but before drawing, so the picture shows what they set in motion
    // this frame.
    AdvanceAnimators();
    if (renderHook_) {
        renderHook_(*this);
    }
    scheduler_.ResumeEndOfFrame();
    RemoveDestroyed();
}

void Scene::StartPending() {
    if (!startScanDue_) {
        return;  // nothing became active or enabled since the last pass
    }
    // Cleared before the pass, so a request raised by a Start below is kept for the next frame.
    startScanDue_ = false;
    // Components made during this pass start next frame; index so growth is safe.
    const std::size_t count = unstarted_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = unstarted_[i].get();
        // A component that is not yet awake or active stays in unstarted_ and is looked at again
        // in a later pass.
        if (component && component->awoken_ && !component->started_ &&
            component->isActiveAndEnabled()) {
            StartComponent(*component);
        }
    }
    std::erase_if(unstarted_, [](const Ref<Component>& ref) {
        const Component* component = ref.get();
        return !component || component->started_;
    });
}

void Scene::UpdateAll() {
    // Only StartPending adds to the list, so it keeps its length during the pass.
    const std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updating_[i].component.get();
        // Tested at its turn, so a component switched off by an earlier Update in this pass is
        // skipped.
        if (component && component->isActiveAndEnabled()) {
            component->Update();
        }
    }
    // A component dropped because updates_ is false does not come back, as StartPending takes only
    // those not yet started.
    std::erase_if(updating_, [](const Updater& updater) {
        const Component* component = updater.component.get();
        return !component || !component->updates_;
    });
}

void Scene::AddAnimator(Animator& animator) {
    animators_.emplace_back(animator);
}

void Scene::AdvanceAnimators() {
    // Animators added while others advance wait until the next frame, and indexing stays valid if
    // the list grows.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (animator && animator->isActiveAndEnabled()) {
            animator->Advance(time_.deltaTime);
        }
    }
}

void Scene::RemoveDestroyed() {
    if (pendingDestroy_.empty()) {
        return;
    }
    // Objects destroyed by code that runs during removal wait for the next frame's pass.
    std::vector<Ref<GameObject>> pending;
    pending.swap(pendingDestroy_);
    for (const Ref<GameObject>& ref : pending) {
        GameObject* object = ref.get();
        if (!object) {
            continue;  // already gone with a destroyed parent
        }
        // The whole tree is told before any of it is freed, so OnDisable can still reach its
        // parents and children. Routines stop first, and components already told of being disabled
        // are not told again.
        ForEachInTree(*object, [&](GameObject& o) {
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                Component& component = o.component(i);
                scheduler_.StopAllOwnedBy(&component);
                if (component.enableNotified_) {
                    component.enableNotified_ = false;
                    component.OnDisable();
                }
            }
        });
        if (GameObject* parent = object->parent()) {
            parent->DetachChild(*object);  // the returned owner frees the tree here
        } else {
            auto it = std::find_if(roots_.begin(), roots_.end(),
                                   [&](const auto& r) { return r.get() == object; });
            if (it != roots_.end()) {
                // The root's only owner is this entry, so erasing it frees the tree.
                roots_.erase(it);
            }
        }
    }
    // Refs to freed objects now read as null. The lists unstarted_ and updating_ drop theirs in
    // their own passes.
    std::erase_if(components_, [](const Ref<Component>& ref) { return !ref; });
    std::erase_if(animators_, [](const Ref<Animator>& ref) { return !ref; });
    std::erase_if(cameras_, [](const Ref<Camera>& ref) { return !ref; });
}

}  // namespace nw
