#pragma once
// Marks the button the cancel key (Escape, a gamepad's B in menus) presses while it is shown:
// a menu's close or back button.

#include "platform/core/Component.h"

namespace nw {

class CancelButton : public Component {
  public:
    CancelButton() = default;
    CancelButton(const CancelButton&) = default;
};

}  // namespace nw
