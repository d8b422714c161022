/*
 * Connects an egg's animation clips to the game. Awake exposes both entry points under the names
 * the clips call, and SplashRipple takes its place on the water from the egg's current tile.
 */
#include "board/EggBehaviour.h"

#include "board/Bird.h"
#include "board/Board.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Scene.h"

namespace nw {

void EggBehaviour::Awake() {
    animator = GetComponent<Animator>();
    gm = scene().FindComponent<Board>(true);
    pc = scene().FindComponent<Bird>(true);
    ExposeEntryPoint("Beater", [this] { Beater(); });
    ExposeEntryPoint("SplashRipple", [this] { SplashRipple(); });
}

void EggBehaviour::Beater() {
    if (animator) {
        animator->SetTrigger("Beat");
    }
}

void EggBehaviour::SplashRipple() {
    gm->Ripple(x, y, 1.0f);
    gm->boomBox->PlayOneShot(gm->plop, 0.5f);
}

}  // namespace nw
