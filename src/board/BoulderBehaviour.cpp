#include "board/BoulderBehaviour.h"

#include "board/Board.h"
#include "board/TileTags.h"
#include "platform/core/Animator.h"
#include "platform/core/Scene.h"

namespace nw {

void BoulderBehaviour::Awake() {
    animator = GetComponent<Animator>();
    gm = scene().FindComponent<Board>(true);
    ExposeEntryPoint("BoulderSplash", [this] { BoulderSplash(); });
    ExposeEntryPoint("SetTagToWater", [this] { SetTagToWater(); });
    ExposeEntryPoint("BoulderSplashTwo", [this] { BoulderSplashTwo(); });
}

void BoulderBehaviour::BoulderSplash() {
    gm->Ripple(x, y, 1.5f);
}

void BoulderBehaviour::BoulderSplashTwo() {
    gm->Ripple(x, y, 1.0f);
}

// The boulder has gone under: its tile, "Block" since the push, is open water again. A reset
// during the sink clip has already put the boulder back standing on its start; a late event
// must not drown that tile.
void BoulderBehaviour::SetTagToWater() {
    if (!sunk) {
        return;
    }
    if (x < 0 || y < 0 || x >= gm->gridSize || y >= gm->gridSize) {
        return;
    }
    if (GameObject* tile =
            gm->tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get()) {
        SetTileTag(*tile, rules::Tag::Water);
    }
}

}  // namespace nw
