#pragma once
// The gamepads that are plugged in, opened as SDL game controllers and known by their
// instance id. SDL reports every pad present when the controller subsystem starts and every
// pad plugged in or pulled out later; the owner passes those events on (SdlInput does).

#include <SDL_gamecontroller.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Action.h"
#include "platform/sdl/RumblePattern.h"
#include "platform/sdl/StickDirection.h"

namespace nw {

class SdlGamepads {
  public:
    // SDL_CONTROLLERDEVICEADDED: opens the pad at that device index. Returns its name when it
    // is newly opened, none when it was already open or cannot be opened.
    std::optional<std::string> Open(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED. Returns whether the pad was open.
    bool Close(SDL_JoystickID id);
    void CloseAll();

    // A move of one stick axis of an open pad; returns the direction the left stick newly
    // presses, if any.
    std::optional<Action> MoveAxis(SDL_JoystickID id, SDL_GameControllerAxis axis,
                                   std::int16_t value);

    int count() const { return static_cast<int>(pads_.size()); }
    bool IsOpen(SDL_JoystickID id) const { return pads_.contains(id); }

    // Rumbles every open pad that has motors; the others ignore it.
    void Rumble(const RumblePattern& pattern) const;

  private:
    struct CloseController {
        void operator()(SDL_GameController* controller) const;
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, CloseController> controller;
        float x = 0.0f;
        float y = 0.0f;
        StickDirection stick;
    };

    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace nw
