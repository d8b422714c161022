#pragma once
// Where the game's input comes from: player 0 of the gamepad layer, read as the named actions
// pressed in the current frame, and how many gamepads that player has.

#include "platform/core/Action.h"

namespace nw {

class InputSource {
  public:
    virtual ~InputSource() = default;

    // Samples the actions pressed in the frame that is starting. Called once a frame, before
    // any Update, so every component of the frame reads the same presses.
    virtual void BeginFrame() = 0;
    // Whether the action was pressed in this frame (down in this frame, up in the last).
    virtual bool GetButtonDown(Action action) const = 0;
    // Gamepads assigned to the player; the game only asks for player 0.
    virtual int GamepadCount(int player) const = 0;
};

}  // namespace nw
