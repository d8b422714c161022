#include "ui/SelectCurrentLevelButton.h"

#include "flow/GameManager.h"
#include "platform/core/Button.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Scene.h"

namespace nw {

namespace {
// The panel's background, title, back button and decorations come before the level buttons.
constexpr int kFixedPanelChildren = 6;
}  // namespace

void SelectCurrentLevelButton::OnEnable() {
    if (!gm) {
        gm = scene().FindComponent<GameManager>(true);
    }
    if (!gm) {
        return;
    }
    const int childIndex = gm->curLevelNum + kFixedPanelChildren;
    GameObject& panel = gameObject();
    if (gm->curLevelNum < 0 || static_cast<std::size_t>(childIndex) >= panel.childCount()) {
        return;  // the buttons are not built yet, or there are no levels
    }
    currentLevelButton = panel.child(static_cast<std::size_t>(childIndex)).GetComponent<Button>();
    auto* eventSystem = scene().FindComponent<EventSystem>();
    if (currentLevelButton && eventSystem) {
        eventSystem->SetSelectedGameObject(&currentLevelButton->gameObject());
    }
}

}  // namespace nw
