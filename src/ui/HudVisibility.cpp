/*
 * Works out what shows from the game manager's waitingForCoins flag and the event system's touch
 * state, and applies it again on each update.
 */
#include "ui/HudVisibility.h"

#include "flow/GameManager.h"
#include "platform/core/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace nw {

void HudVisibility::Start() {
    gm_ = scene().FindComponent<GameManager>(true);
    events_ = scene().FindComponent<EventSystem>(true);
    // Sets the right state at once, without waiting for the first regular update.
    Update();
}

void HudVisibility::Update() {
    if (!gm_) {
        return;
    }
    const bool tryCanRun = !gm_->waitingForCoins;
    if (noCoinsNote) {
        noCoinsNote->SetActive(gm_->inGame && !tryCanRun && !gm_->menuOpen);
    }
    if (restartHint) {
        restartHint->SetActive(tryCanRun);
    }
    if (touchControls) {
        const bool shown = tryCanRun && events_ && events_->touchInUse();
        for (std::size_t i = 0; i < touchControls->childCount(); ++i) {
            touchControls->child(i).SetActive(shown);
        }
    }
}

// Update switches the buttons together, so the first one's own flag stands for them all.
bool HudVisibility::TouchButtonsShown() const {
    return touchControls && touchControls->activeInHierarchy() && touchControls->childCount() > 0 &&
           touchControls->child(0).activeSelf();
}

}  // namespace nw
