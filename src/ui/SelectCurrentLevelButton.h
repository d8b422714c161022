#pragma once
// On the level-select panel: gives the focus to the current level's button whenever it opens.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Button;
class GameManager;

class SelectCurrentLevelButton : public Component {
  public:
    SelectCurrentLevelButton() = default;
    SelectCurrentLevelButton(const SelectCurrentLevelButton&) = default;

    Ref<Button> currentLevelButton;
    Ref<GameManager> gm;

  protected:
    void OnEnable() override;
};

}  // namespace nw
