#pragma once
// A pooled ripple: hides itself 1.4 s of game time after it is shown.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace nw {

class RippleBehaviour : public Component {
  public:
    RippleBehaviour() = default;
    RippleBehaviour(const RippleBehaviour&) = default;

    const WaitForSeconds rippleLife{1.4f};

  protected:
    void OnEnable() override;

  private:
    Routine RippleTimer();
};

}  // namespace nw
