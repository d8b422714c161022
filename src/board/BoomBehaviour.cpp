/*
 * Whenever the object is enabled, a routine starts that waits and then deactivates it, ready to be
 * shown again.
 */
#include "board/BoomBehaviour.h"

#include "platform/core/GameObject.h"

namespace nw {

namespace {
constexpr float kSplashLife = 0.5f;
}  // namespace

void BoomBehaviour::OnEnable() {
    StartRoutine(BoomTimer());
}

Routine BoomBehaviour::BoomTimer() {
    co_await WaitForSeconds{kSplashLife};
    gameObject().SetActive(false);
}

}  // namespace nw
