#include "board/TileBehaviour.h"

#include <glm/vec3.hpp>

#include "board/Bird.h"
#include "board/Board.h"
#include "board/BoulderManager.h"
#include "board/EggManager.h"
#include "board/TileTags.h"
#include "platform/core/Animator.h"
#include "platform/core/Scene.h"
#include "rules/StepRules.h"

namespace nw {

namespace {
constexpr float kSeedRippleSize = 0.5f;
}  // namespace

void TileBehaviour::Awake() {
    ExposeEntryPoint("SeedRippple", [this] { SeedRippple(); });
}

// Looked up before the first frame, not at creation: the reset that follows the board's
// construction therefore finds no animator yet and leaves the seed clip alone.
void TileBehaviour::Start() {
    pc = scene().FindComponent<Bird>(true);
    gm = scene().FindComponent<Board>(true);
    if (gm) {
        em = gm->GetComponent<EggManager>();
        bm = gm->GetComponent<BoulderManager>();
    }
    ct = gameObject().childCount() > 0 ? &gameObject().child(0) : nullptr;
    animator = GetComponent<Animator>();
}

Routine TileBehaviour::SinkTile() {
    while (tileScale > 0.0f && ct) {
        tileScale -= time().deltaTime * tileScaleSpeed;
        ScaleTileModel();
        co_await NextFrame{};
    }
    tileScale = 0.0f;
    ScaleTileModel();
    tileSunk = true;
    // A fallen log lying across the tile keeps its tag, so the log still bridges the spot.
    if (!rules::IsFallenLog(*TileTag(&gameObject()))) {
        SetTileTag(gameObject(), rules::Tag::Water);
    }
    hasSeed = false;
    em->EggSplashDetection();
    bm->BoulderSplashDetection(x, y);
    if (pc->x == x && pc->y == y) {
        gm->PlayerDead();  // also inside a fallen log lying here
    }
}

void TileBehaviour::ScaleTileModel() {
    if (ct) {
        ct->SetLocalScale(glm::vec3(tileScale, 1.0f, tileScale));  // width and depth only
    }
}

void TileBehaviour::SeedRippple() {
    gm->Ripple(x, y, kSeedRippleSize);
}

}  // namespace nw
