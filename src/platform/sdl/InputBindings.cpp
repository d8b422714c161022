/*
 * Holds the key and gamepad button tables and looks actions up in them. The lookups and the spans
 * given to callers read the same tables, so a row added here reaches both. Several inputs may
 * share one action.
 */
#include "platform/sdl/InputBindings.h"

#include <array>

namespace nw {
namespace {

// Lookup stops at the first match, so a key needs a single row; a second one would show in
// KeyBindings() but never be returned by ActionForKey.
constexpr std::array kKeys = {
    KeyBinding{SDL_SCANCODE_UP, Action::Up},       KeyBinding{SDL_SCANCODE_W, Action::Up},
    KeyBinding{SDL_SCANCODE_LEFT, Action::Left},   KeyBinding{SDL_SCANCODE_A, Action::Left},
    KeyBinding{SDL_SCANCODE_DOWN, Action::Down},   KeyBinding{SDL_SCANCODE_S, Action::Down},
    KeyBinding{SDL_SCANCODE_RIGHT, Action::Right}, KeyBinding{SDL_SCANCODE_D, Action::Right},
    KeyBinding{SDL_SCANCODE_SPACE, Action::A},     KeyBinding{SDL_SCANCODE_RETURN, Action::A},
    KeyBinding{SDL_SCANCODE_KP_ENTER, Action::A},  KeyBinding{SDL_SCANCODE_R, Action::A},
    KeyBinding{SDL_SCANCODE_C, Action::B},         KeyBinding{SDL_SCANCODE_Q, Action::LB},
    KeyBinding{SDL_SCANCODE_E, Action::RB},        KeyBinding{SDL_SCANCODE_ESCAPE, Action::Start},
    KeyBinding{SDL_SCANCODE_TAB, Action::Back},    KeyBinding{SDL_SCANCODE_BACKSPACE, Action::Back},
    KeyBinding{SDL_SCANCODE_Y, Action::Y},         KeyBinding{SDL_SCANCODE_H, Action::Y},
};

// The left stick reports as axes rather than buttons, so it has no row here.
constexpr std::array kButtons = {
    ButtonBinding{SDL_CONTROLLER_BUTTON_DPAD_UP, Action::Up},
    ButtonBinding{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::Left},
    ButtonBinding{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::Down},
    ButtonBinding{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::Right},
    ButtonBinding{SDL_CONTROLLER_BUTTON_A, Action::A},
    ButtonBinding{SDL_CONTROLLER_BUTTON_B, Action::B},
    ButtonBinding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Action::LB},
    ButtonBinding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::RB},
    ButtonBinding{SDL_CONTROLLER_BUTTON_START, Action::Start},
    ButtonBinding{SDL_CONTROLLER_BUTTON_BACK, Action::Back},
    ButtonBinding{SDL_CONTROLLER_BUTTON_Y, Action::Y},
};

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const KeyBinding> KeyBindings() {
    return kKeys;
}
std::span<const ButtonBinding> ButtonBindings() {
    return kButtons;
}

// Scans the table in order; the keypad's Enter gives Action::A, and a key without a row gives an
// empty optional.
std::optional<Action> ActionForKey(SDL_Scancode key) {
    for (const KeyBinding& binding : kKeys) {
        if (binding.key == key) {
            return binding.action;
        }
    }
    return std::nullopt;
}

std::optional<Action> ActionForButton(SDL_GameControllerButton button) {
    for (const ButtonBinding& binding : kButtons) {
        if (binding.button == button) {
            return binding.action;
        }
    }
    return std::nullopt;
}

}  // namespace nw
