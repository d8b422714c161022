/*
 * Fills one animator controller with states, parameters and transitions. State returns the number
 * that the transition methods take as `from` and `to`, so states are added before the transitions
 * that join them. The transition methods are short forms of Add, which writes the record. Build
 * hands out the same controller the builder holds, not a copy, so calls made after it would still
 * change what the receiver sees.
 */
#include "scene/ControllerBuilder.h"

#include <utility>

namespace nw {

int ControllerBuilder::State(std::string name, std::shared_ptr<const AnimationClip> clip) {
    return controller_->AddState(std::move(name), std::move(clip));
}

ControllerBuilder& ControllerBuilder::Default(int state) {
    controller_->SetDefaultState(state);
    return *this;
}

ControllerBuilder& ControllerBuilder::Trigger(std::string name) {
    controller_->AddParameter(std::move(name), ParameterKind::Trigger);
    return *this;
}

ControllerBuilder& ControllerBuilder::Flag(std::string name, bool defaultValue) {
    controller_->AddParameter(std::move(name), ParameterKind::Bool, defaultValue);
    return *this;
}

// The order of calls sets the priority. For a state with two ways out at its clip's end, put
// AtEndIf before AtEnd: the flag's target is tried first and the plain one is the fallback.
ControllerBuilder& ControllerBuilder::Add(int from, int to,
                                          std::vector<TransitionCondition> conditions,
                                          bool atClipEnd, bool canTransitionToSelf) {
    AnimatorTransition transition;
    transition.from = from;
    transition.to = to;
    transition.conditions = std::move(conditions);
    transition.atClipEnd = atClipEnd;
    transition.canTransitionToSelf = canTransitionToSelf;
    controller_->AddTransition(std::move(transition));
    return *this;
}

ControllerBuilder& ControllerBuilder::OnTriggerFromAny(const std::string& trigger, int to,
                                                       bool restarts) {
    // `restarts` becomes canTransitionToSelf. When false, firing the trigger while `to` is already
    // running does not start it over through this transition.
    return Add(AnimatorTransition::kAnyState, to, {{trigger, true}}, false, restarts);
}

ControllerBuilder& ControllerBuilder::OnTrigger(int from, const std::string& trigger, int to) {
    return Add(from, to, {{trigger, true}}, false, false);
}

ControllerBuilder& ControllerBuilder::OnFlag(int from, const std::string& flag, bool value,
                                             int to) {
    return Add(from, to, {{flag, value}}, false, false);
}

ControllerBuilder& ControllerBuilder::AtEnd(int from, int to) {
    // With no conditions, the end of the clip alone decides.
    return Add(from, to, {}, true, false);
}

ControllerBuilder& ControllerBuilder::AtEndIf(int from, const std::string& flag, bool value,
                                              int to) {
    // Both must hold: the clip has ended and the flag has the given value.
    return Add(from, to, {{flag, value}}, true, false);
}

ControllerBuilder& ControllerBuilder::WhenFromAny(std::vector<TransitionCondition> conditions,
                                                  int to) {
    // A flag can stay set for long, so entering the running state again is barred; otherwise it
    // would keep starting over.
    return Add(AnimatorTransition::kAnyState, to, std::move(conditions), false, false);
}

}  // namespace nw
