#pragma once
// An on-screen button that holds an input action down while a finger or the mouse presses it
// (see ActionInjector): the same action a gamepad button gives.

#include "platform/core/Action.h"
#include "platform/core/Component.h"

namespace nw {

class TouchButton : public Component {
  public:
    TouchButton() = default;
    explicit TouchButton(Action held) : action(held) {}
    TouchButton(const TouchButton&) = default;

    Action action = Action::A;
};

}  // namespace nw
