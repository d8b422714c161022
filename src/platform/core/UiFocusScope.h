#pragma once
// Marks a menu that the gamepad and keyboard work: while an object carrying this is shown,
// direction keys move the focus between controls and the submit key presses the focused one.
// With none shown those keys belong to play, so a control left focused on the HUD is never
// pressed by a key meant for the game.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace nw {

class UiFocusScope : public Component {
  public:
    UiFocusScope() = default;
    UiFocusScope(const UiFocusScope&) = default;

    // The focus moves between the controls inside the scope and these, shown elsewhere (a
    // HUD button the menu points at).
    std::vector<Ref<GameObject>> alsoReachable;
};

}  // namespace nw
