#pragma once
// The eleven named input actions the game reads. The gamepad layer, the keyboard and the on-screen
// touch controls all deliver these; the game has no other input path for play.

#include <cstddef>
#include <optional>
#include <string_view>

namespace nw {

enum class Action { Up, Left, Down, Right, A, B, RB, LB, Start, Back, Y };

inline constexpr std::size_t kActionCount = 11;

// The action's name as scripts and bindings spell it: "UP", "LEFT", ..., "Start", "Back", "Y".
std::string_view ActionName(Action action);
// The action with exactly this name (case matters, as in bindings); none for anything else.
std::optional<Action> ParseAction(std::string_view name);

}  // namespace nw
