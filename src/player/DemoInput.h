#pragma once
// A "Show me" demo as the bird sees it: while one runs the bird takes its presses, not the
// player's. DemoPlayer is the scene's one DemoInput.

#include "platform/core/Action.h"
#include "platform/core/Component.h"

namespace nw {

class DemoInput : public Component {
  public:
    DemoInput() = default;
    DemoInput(const DemoInput&) = default;

    virtual bool Running() const = 0;
    // While the demo runs (and in the frame it ends) the bird takes only the demo's presses.
    virtual bool ControlsInput() const = 0;
    // The demo's press in this frame.
    virtual bool Pressed(Action action) = 0;
};

}  // namespace nw
