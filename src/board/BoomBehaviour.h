#pragma once
// The pooled dash splash: hides itself 0.5 s of game time after it is shown.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace nw {

class BoomBehaviour : public Component {
  public:
    BoomBehaviour() = default;
    BoomBehaviour(const BoomBehaviour&) = default;

  protected:
    void OnEnable() override;

  private:
    Routine BoomTimer();
};

}  // namespace nw
