#pragma once
// Each egg's place in the delivery order, as a number on a dark badge that rides just above
// the egg on screen, on the board and in the bird's beak alike. A badge never shrinks below
// a size a thumb-sized screen still reads, however small the window's canvas scale.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Camera;
class EggManager;
class GameObject;
class GameManager;
class MeshRenderer;
class PlayerController;

class EggNumbers : public Component {
  public:
    EggNumbers() = default;
    EggNumbers(const EggNumbers&) = default;

    static constexpr float kBadgeSize = 26.0f;       // canvas units
    static constexpr float kMinBadgePixels = 24.0f;  // on screen
    static constexpr float kLift = 9.0f;             // world units above the shell's centre

    Ref<GameManager> gm;
    Ref<EggManager> em;
    Ref<PlayerController> pc;
    // Badges with the number label as child 0, under a group pinned to the bottom-left corner
    // of the canvas; one for each shell followed (the pool's eggs, then the carried ones).
    std::vector<Ref<GameObject>> badges;

  protected:
    void Update() override;

  private:
    std::vector<Ref<MeshRenderer>> Shells() const;
    const Camera* MainCamera();

    // Kept from one frame to the next: searching the scene for it each frame cost more than
    // everything else the badges do.
    Ref<Camera> camera_;
};

}  // namespace nw
