#pragma once
// Runs an AnimatorController on its object: switches states on triggers and flags, moves the
// object's nodes by the current clip's tracks, and fires the clip's events, which call the
// named entry points of the object's components (Component::ExposeEntryPoint).
//
// - Every event whose time is crossed between one frame and the next fires, in time order,
//   so a slow frame never skips one. An event at 0 fires as the state is entered.
// - A trigger stays set until a transition uses it or ResetTrigger clears it.
// - Triggers and flags the controller lacks are ignored, as are calls while the object is
//   inactive; activation restarts the controller in its default state with default flags.
// - Game time drives it: the speed setting scales it and a stopped clock stops it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AnimatorController.h"
#include "platform/core/Component.h"

namespace nw {

class Animator : public Component {
  public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr)
        : controller_(std::move(controller)) {}
    Animator(const Animator& other) : Component(other), controller_(other.controller_) {}

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Switches to the named state at once, from its start. An unknown name is ignored.
    void Play(std::string_view stateName);

    std::string_view currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    double stateTime() const { return stateTime_; }
    const AnimatorController* controller() const { return controller_.get(); }

    // One frame of `seconds` of game time. The scene calls it after the routines of a frame.
    void Advance(float seconds);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Restart();
    void Enter(int state);
    bool Holds(const AnimatorTransition& transition) const;
    void Consume(const AnimatorTransition& transition);
    bool TryTransition(bool atClipEnd);
    void FireEvents(double from, double to, bool includeFrom);
    void ApplyPose();
    GameObject* TrackNode(std::size_t track);  // the node the current clip's track moves
    const AnimationClip* clip() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> values_;  // per parameter: the flag, or whether the trigger is set
    int state_ = -1;
    double stateTime_ = 0.0;
    bool freshlyEntered_ = false;
    std::uint64_t entries_ = 0;  // counts state entries, so events can tell a switch happened
    std::vector<Ref<GameObject>> trackNodes_;  // per track of the current clip, found on use
};

}  // namespace nw
