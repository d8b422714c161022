#pragma once
// The bird as the board's pieces see it: where it stands and stood, which way it moves, what it
// carries, its seeds and the parts of its model a piece animates, and the few things a piece
// asks of it. PlayerController is the scene's one Bird; the pieces find it as a Bird, so the
// board layer never includes the player.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Animator;
class MeshRenderer;

class Bird : public Component {
  public:
    Bird() = default;
    Bird(const Bird&) = default;

    int x = 4;
    int y = 4;
    int oldX = 4;
    int oldY = 4;
    bool movingParts = false;
    bool hasEgg = false;
    bool movingOnXAxis = false;
    bool inside = false;
    int itemsCounter = 0;
    int seeds = 0;
    Ref<GameObject> playerModelTrans;
    Ref<Animator> animator;
    Ref<Animator> accessAnimator;
    Ref<MeshRenderer> playerEggRenderer;
    Ref<MeshRenderer> playerFakeEggRenderer;

    // --- What a piece asks of the bird (PlayerController answers) ---
    virtual void UseSeed() = 0;
    virtual void Peck() = 0;
    virtual void PlayerHasEgg(bool toggle) = 0;
    // The crown off, quietly: its unlimited seeds and the seeds it put aside go with it.
    virtual void TakeOffCrown() = 0;
};

}  // namespace nw
