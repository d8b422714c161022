#pragma once
// One boulder: where it stands, where it started, whether it has sunk, and the tag its tile
// takes back when it leaves. Its sink clip calls the three entry points.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Animator;
class Board;

class BoulderBehaviour : public Component {
  public:
    BoulderBehaviour() = default;
    BoulderBehaviour(const BoulderBehaviour&) = default;

    int x = 0;
    int y = 0;
    int startX = 0;
    int startY = 0;
    bool sunk = false;
    std::string oldTag = "Rock";
    Ref<GameObject> boulderGO;
    Ref<Animator> animator;
    Ref<Board> gm;

    // Animation entry points.
    void BoulderSplash();
    void BoulderSplashTwo();
    void SetTagToWater();

  protected:
    void Awake() override;
};

}  // namespace nw
