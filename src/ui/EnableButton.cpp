/*
 * Polls the coin count on each update, so the button follows a gain or a loss without being told.
 */
#include "ui/EnableButton.h"

#include "flow/GameManager.h"
#include "platform/core/Button.h"
#include "platform/core/Scene.h"

namespace nw {

void EnableButton::Start() {
    button = GetComponent<Button>();
    gm = scene().FindComponent<GameManager>(true);
}

void EnableButton::Update() {
    if (button && gm) {
        button->SetInteractable(gm->Coins() > 0);
    }
}

}  // namespace nw
