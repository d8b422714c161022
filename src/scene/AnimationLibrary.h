#pragma once
// Every animator controller of the scene, made once and shared by all animators that run it.
// The clips' tracks name nodes of the objects they animate (see TileTemplates, PieceTemplates,
// BirdBuilder, SceneryBuilder); their events call the entry points the game's components
// expose, at the times the game relies on.

#include <memory>

#include "platform/core/AnimatorController.h"

namespace nw {

class AnimationLibrary {
  public:
    using Controller = std::shared_ptr<const AnimatorController>;

    AnimationLibrary();

    const Controller& bird() const { return bird_; }
    const Controller& accessories() const { return accessories_; }
    const Controller& grass() const { return grass_; }
    const Controller& pad() const { return pad_; }
    const Controller& nest() const { return nest_; }
    const Controller& log() const { return log_; }
    const Controller& boulder() const { return boulder_; }
    const Controller& egg() const { return egg_; }
    const Controller& ripple() const { return ripple_; }
    const Controller& splash() const { return splash_; }
    const Controller& blinker() const { return blinker_; }
    const Controller& chirper() const { return chirper_; }

  private:
    static Controller MakeBird();
    static Controller MakeAccessories();
    static Controller MakeGrass();
    static Controller MakePad();
    static Controller MakeNest();
    static Controller MakeLog();
    static Controller MakeBoulder();
    static Controller MakeEgg();
    static Controller MakeRipple();
    static Controller MakeSplash();
    static Controller MakeBlinker();
    static Controller MakeChirper();

    Controller bird_;
    Controller accessories_;
    Controller grass_;
    Controller pad_;
    Controller nest_;
    Controller log_;
    Controller boulder_;
    Controller egg_;
    Controller ripple_;
    Controller splash_;
    Controller blinker_;
    Controller chirper_;
};

}  // namespace nw
