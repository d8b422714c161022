#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>

namespace nw {
namespace {

// SDL's axes run from -32768 to 32767.
float AxisUnit(std::int16_t value) {
    return value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f;
}

}  // namespace

void SdlGamepads::CloseController::operator()(SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

std::optional<std::string> SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return std::nullopt;  // a joystick SDL has no controller mapping for
    }
    // The pads present at start-up can be reported twice (the subsystem's start and the
    // event queue); the instance id tells.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.contains(id)) {
        return std::nullopt;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        return std::nullopt;
    }
    pads_[id].controller.reset(controller);
    const char* name = SDL_GameControllerName(controller);
    return std::string(name ? name : "a gamepad");
}

bool SdlGamepads::Close(SDL_JoystickID id) {
    return pads_.erase(id) > 0;
}

void SdlGamepads::CloseAll() {
    pads_.clear();
}

std::optional<Action> SdlGamepads::MoveAxis(SDL_JoystickID id, SDL_GameControllerAxis axis,
                                            std::int16_t value) {
    const auto found = pads_.find(id);
    if (found == pads_.end()) {
        return std::nullopt;
    }
    Pad& pad = found->second;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad.x = AxisUnit(value);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        pad.y = AxisUnit(value);
    } else {
        return std::nullopt;
    }
    return pad.stick.Move(pad.x, pad.y);
}

void SdlGamepads::Rumble(const RumblePattern& pattern) const {
    for (const auto& [id, pad] : pads_) {
        // -1 for a pad without motors: nothing to do there.
        SDL_GameControllerRumble(pad.controller.get(), pattern.lowFrequency, pattern.highFrequency,
                                 pattern.milliseconds);
    }
}

}  // namespace nw
