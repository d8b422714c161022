#pragma once
// Builds an animator controller: states with their clips, triggers and flags, and the
// transitions between them. Transitions are tried in the order they are added.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/AnimationClip.h"
#include "platform/core/AnimatorController.h"

namespace nw {

class ControllerBuilder {
  public:
    ControllerBuilder() : controller_(std::make_shared<AnimatorController>()) {}

    // The first state added is the default one until Default says otherwise.
    int State(std::string name, std::shared_ptr<const AnimationClip> clip);
    ControllerBuilder& Default(int state);
    ControllerBuilder& Trigger(std::string name);
    ControllerBuilder& Flag(std::string name, bool defaultValue = false);

    // A trigger switches from any state; with `restarts` it also starts its own state over.
    ControllerBuilder& OnTriggerFromAny(const std::string& trigger, int to, bool restarts);
    ControllerBuilder& OnTrigger(int from, const std::string& trigger, int to);
    ControllerBuilder& OnFlag(int from, const std::string& flag, bool value, int to);
    // When the clip of `from` has ended, with or without a flag condition.
    ControllerBuilder& AtEnd(int from, int to);
    ControllerBuilder& AtEndIf(int from, const std::string& flag, bool value, int to);
    // When every condition holds, from any state (never into itself).
    ControllerBuilder& WhenFromAny(std::vector<TransitionCondition> conditions, int to);

    std::shared_ptr<const AnimatorController> Build() { return controller_; }

  private:
    ControllerBuilder& Add(int from, int to, std::vector<TransitionCondition> conditions,
                           bool atClipEnd, bool canTransitionToSelf);

    std::shared_ptr<AnimatorController> controller_;
};

}  // namespace nw
