#pragma once
// What of the play HUD a player sees, so that nothing looks playable that is not: the touch
// buttons only for a player using the screen (a touch shows them, a key or gamepad press hides
// them again) and only while a try can run; the restart hint only while a try can run; and,
// while play waits for coins, the note that says why and puts the video one press away.
// The touch controls' own object stays as the menus and the gamepad check set it: this shows or
// hides the buttons inside it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class EventSystem;
class GameManager;

class HudVisibility : public Component {
  public:
    HudVisibility() = default;
    HudVisibility(const HudVisibility&) = default;

    Ref<GameObject> touchControls;  // its children are the touch buttons
    Ref<GameObject> restartHint;
    Ref<GameObject> noCoinsNote;

    // Whether the touch buttons show on screen now.
    bool TouchButtonsShown() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    Ref<GameManager> gm_;
    Ref<EventSystem> events_;
};

}  // namespace nw
