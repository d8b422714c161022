/*
 * Converts between actions and their spelled names through one table, indexed by the action's
 * numeric value.
 */
#include "platform/core/Action.h"

#include <array>
#include <cassert>

namespace nw {
namespace {

// The order must match the Action enum, because both directions use the position as the value.
constexpr std::array<std::string_view, kActionCount> kNames = {
    "UP", "LEFT", "DOWN", "RIGHT", "A", "B", "RB", "LB", "Start", "Back", "Y"};

}  // namespace

std::string_view ActionName(Action action) {
    const auto index = static_cast<std::size_t>(action);
    assert(index < kNames.size());
    return kNames[index];
}

std::optional<Action> ParseAction(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Action>(i);
        }
    }
    return std::nullopt;
}

}  // namespace nw
