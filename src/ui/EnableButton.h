#pragma once
// Keeps its button usable only while the player has coins.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Button;
class GameManager;

class EnableButton : public Component {
  public:
    EnableButton() = default;
    EnableButton(const EnableButton&) = default;

    Ref<Button> button;
    Ref<GameManager> gm;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace nw
