#include "ui/SelectButtonOnShow.h"

#include "platform/core/Button.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"

namespace nw {

void SelectButtonOnShow::OnEnable() {
    auto* eventSystem = scene().FindComponent<EventSystem>();
    if (!eventSystem) {
        return;
    }
    // A slider takes precedence: a settings menu opens on its slider, not on its buttons.
    if (startOnThisSlider) {
        eventSystem->SetSelectedGameObject(&startOnThisSlider->gameObject());
    } else if (startOnThisButton) {
        eventSystem->SetSelectedGameObject(&startOnThisButton->gameObject());
    }
}

}  // namespace nw
