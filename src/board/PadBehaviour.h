#pragma once
// A lily pad: dips under the bird and comes up again. Its dip clip calls the entry points.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Animator;
class Bird;
class Board;

class PadBehaviour : public Component {
  public:
    PadBehaviour() = default;
    PadBehaviour(const PadBehaviour&) = default;

    int x = 0;
    int y = 0;
    Ref<Animator> animator;

    // The bird has landed: the pad starts its dip, unless one is already running.
    void Dip();
    // A new try: a dip under way stops and the pad floats as built.
    void StopDip();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void PadRipple();
    void TagWater();
    void TagPad();
    void DipSound();

    Ref<Board> gm;
    Ref<Bird> pc;
};

}  // namespace nw
