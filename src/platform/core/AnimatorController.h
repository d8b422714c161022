#pragma once
// A state machine of clips, shared by every animator that runs it. States switch on triggers,
// boolean flags or the end of a clip.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AnimationClip.h"

namespace nw {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: a state that shows nothing
};

enum class ParameterKind { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Trigger;
    bool defaultValue = false;
};

struct TransitionCondition {
    std::string parameter;
    bool value = true;  // for a flag: the value it must have; ignored for a trigger
    int index = -1;     // the parameter's index; AddTransition resolves it once
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    bool atClipEnd = false;                       // waits for the from-state's clip to end
    bool canTransitionToSelf = false;             // for from = kAnyState
};

class AnimatorController {
  public:
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    void AddParameter(std::string name, ParameterKind kind, bool defaultValue = false);
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(int state) { defaultState_ = state; }

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    std::optional<int> FindState(std::string_view name) const;
    std::optional<int> FindParameter(std::string_view name) const;

  private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace nw
