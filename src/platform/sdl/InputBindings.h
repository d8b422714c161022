#pragma once
// Which keys and gamepad buttons give which of the ten actions. Keys go by their position
// (scancodes), so WASD and the keys around it sit in the same place on every layout.
//
//   UP / LEFT / DOWN / RIGHT   arrows, W A S D            D-pad, left stick
//   A (restart the try)        Space, Enter, R            A (south face button)
//   B (the crown)              C                          B (east face button)
//   LB / RB (turn the camera)  Q / E                      left / right shoulder
//   Start (settings)           Escape                     Start
//   Back (level select)        Tab, Backspace             Back
//
// The README's controls table says the same; change both together.

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/Action.h"

namespace nw {

struct KeyBinding {
    SDL_Scancode key;
    Action action;
};

struct ButtonBinding {
    SDL_GameControllerButton button;
    Action action;
};

std::span<const KeyBinding> KeyBindings();
std::span<const ButtonBinding> ButtonBindings();

// The action a key or a gamepad button gives, if any.
std::optional<Action> ActionForKey(SDL_Scancode key);
std::optional<Action> ActionForButton(SDL_GameControllerButton button);

}  // namespace nw
