#pragma once
// Where the UI's input path hands the game its presses: a key, gamepad button or scripted
// press that no menu used (Press), and the actions the on-screen touch controls hold
// (HoldActions). The backend's input source turns both into the frame's presses, so a touch
// button presses exactly as a gamepad button does.

#include "platform/core/Action.h"
#include "platform/core/ActionSet.h"

namespace nw {

class ActionInjector {
  public:
    virtual ~ActionInjector() = default;

    // One press for the game: it counts in the frame that begins next.
    virtual void Press(Action action) = 0;
    // The actions held now; replaces the set given before. Called once a frame, before the
    // input source samples the frame; an action newly in the set is a press.
    virtual void HoldActions(const ActionSet& held) = 0;
};

}  // namespace nw
