/*
 * Turns SDL events into action presses and gathers them per frame. HandleEvent only reports a
 * press; it counts once the caller hands it to Press, which adds it to pending_, as HoldActions
 * does for touch controls. BeginFrame then makes pending_ the current_ set that GetButtonDown
 * reads. Pad events pass through gamepads_, which has to have opened a pad before its buttons can
 * give a press.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/sdl/InputBindings.h"
#include "platform/sdl/RumblePattern.h"

namespace nw {
namespace {

// Shift is left out, so a key pressed together with Shift still gives its action.
constexpr Uint16 kShortcutModifiers = KMOD_ALT | KMOD_CTRL | KMOD_GUI;

}  // namespace

// The pads are closed while their subsystem still runs. SDL counts subsystem starts, so the quit
// must match a start that succeeded.
SdlInput::~SdlInput() {
    gamepads_.CloseAll();
    if (gamepadsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlInput::StartGamepads() {
    if (gamepadsStarted_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_.Info(std::string("input: no gamepads (") + SDL_GetError() + ")");
        return false;
    }
    gamepadsStarted_ = true;
    return true;
}

std::optional<InputPress> SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return HandleKey(event.key);
        case SDL_CONTROLLERBUTTONDOWN:
            if (!gamepads_.IsOpen(event.cbutton.which)) {
                return std::nullopt;
            }
            if (auto action =
                    ActionForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button))) {
                // A held controller button sends no further down events, so this is never a
                // repeat.
                return InputPress{*action, false};
            }
            return std::nullopt;
        case SDL_CONTROLLERAXISMOTION:
            if (auto action = gamepads_.MoveAxis(
                    event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                    event.caxis.value)) {
                return InputPress{*action, false};
            }
            return std::nullopt;
        case SDL_CONTROLLERDEVICEADDED:
            DeviceAdded(event.cdevice.which);
            return std::nullopt;
        case SDL_CONTROLLERDEVICEREMOVED:
            DeviceRemoved(event.cdevice.which);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<InputPress> SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    if ((key.keysym.mod & kShortcutModifiers) != 0) {
        return std::nullopt;
    }
    const auto action = ActionForKey(key.keysym.scancode);
    if (!action) {
        return std::nullopt;
    }
    return InputPress{*action, key.repeat != 0};
}

void SdlInput::DeviceAdded(int deviceIndex) {
    if (auto name = gamepads_.Open(deviceIndex)) {
        log_.Info("input: gamepad connected: " + *name);
    }
}

void SdlInput::DeviceRemoved(SDL_JoystickID id) {
    if (gamepads_.Close(id)) {
        log_.Info("input: gamepad disconnected");
    }
}

void SdlInput::HoldActions(const ActionSet& held) {
    // If A was held before and A and B are held now, only B is added. touchHeld_ is replaced after
    // the comparison; replaced earlier, it would leave nothing new to find.
    pending_ |= held.Without(touchHeld_);
    touchHeld_ = held;
}

void SdlInput::BeginFrame() {
    // Presses that arrive after this copy wait for the next frame.
    current_ = pending_;
    pending_.Clear();
}

void SdlInput::Rumble(HapticPulse pulse) const {
    gamepads_.Rumble(RumblePattern::For(pulse));
}

}  // namespace nw
