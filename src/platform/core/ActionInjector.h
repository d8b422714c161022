#pragma once
// Input actions held down by something other than the keyboard or a gamepad: the on-screen
// touch controls. The backend's input source merges these with its own and works out the
// frame's presses from them, so a touch button presses exactly as a gamepad button does.

#include "platform/core/ActionSet.h"

namespace nw {

class ActionInjector {
  public:
    virtual ~ActionInjector() = default;

    // The actions held now; replaces the set given before. Called once a frame, before the
    // input source samples the frame; an action newly in the set is a press.
    virtual void HoldActions(const ActionSet& held) = 0;
};

}  // namespace nw
