#pragma once
// A grass tile: sinks once visited, grows one seed per try that pops up when the bird leaves
// and can be taken on a later visit. Fields in declaration order.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {

class Animator;
class Bird;
class Board;
class BoulderManager;
class EggManager;

class TileBehaviour : public Component {
  public:
    TileBehaviour() = default;
    explicit TileBehaviour(float scaleSpeed) : tileScaleSpeed(scaleSpeed) {}
    TileBehaviour(const TileBehaviour&) = default;

    float tileScale = 1.0f;
    float tileScaleSpeed = 0.5f;
    int x = 0;
    int y = 0;
    bool tileSunk = false;
    bool hasSeed = false;
    bool visited = false;
    bool seedReady = false;
    Ref<Animator> animator;

    // The sinking routine; started only through GameManager::StartSinkTile.
    Routine SinkTile();

    // The tile model, child 0 of the tile; null until Start has found it.
    GameObject* model() const { return ct.get(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ScaleTileModel();
    void SeedRippple();

    Ref<Bird> pc;
    Ref<Board> gm;
    Ref<EggManager> em;
    Ref<BoulderManager> bm;
    Ref<GameObject> ct;
};

}  // namespace nw
