/*
 * Builds the tables an animator runs on, in which states, parameters and transitions refer to each
 * other by index. The add methods only append, so an index stays valid once it is handed out.
 * States and parameters must be added before the transitions that use them, because AddTransition
 * checks state indices and resolves parameter names on the spot.
 */
#include "platform/core/AnimatorController.h"

#include <cassert>

namespace nw {

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    states_.push_back({std::move(name), std::move(clip)});
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::AddParameter(std::string name, ParameterKind kind, bool defaultValue) {
    parameters_.push_back({std::move(name), kind, defaultValue});
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    assert(transition.to >= 0 && transition.to < static_cast<int>(states_.size()));
    assert(transition.from == AnimatorTransition::kAnyState ||
           (transition.from >= 0 && transition.from < static_cast<int>(states_.size())));
    for (TransitionCondition& condition : transition.conditions) {
        const std::optional<int> index = FindParameter(condition.parameter);
        assert(index && "a transition names a parameter it lacks");
        // With asserts compiled out, an unknown name is stored as -1, the same value an unresolved
        // condition has.
        condition.index = index.value_or(-1);
    }
    transitions_.push_back(std::move(transition));
}

// The first match wins, so a later state with a duplicate name can be reached only by its index.
std::optional<int> AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace nw
