#pragma once
// One egg of the pool: its board tile and whether it was delivered or lost. Its animation
// clips call Beater (the idle pulse) and SplashRipple (sinking in water).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Animator;
class Bird;
class Board;

class EggBehaviour : public Component {
  public:
    EggBehaviour() = default;
    EggBehaviour(const EggBehaviour&) = default;

    int x = 0;
    int y = 0;
    bool isCollected = false;
    bool isLost = false;
    Ref<Animator> animator;
    Ref<Board> gm;
    Ref<Bird> pc;

    // Animation entry points.
    void Beater();
    void SplashRipple();

  protected:
    void Awake() override;
};

}  // namespace nw
