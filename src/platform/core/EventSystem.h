#pragma once
// The UI's selected control: the one gamepad navigation starts from. The selection reads as
// none once its object is gone. Also which hand the player is using: the screen (a finger) or
// keys and gamepads, so the game shows its on-screen controls only to a player who touches.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class EventSystem : public Component {
  public:
    EventSystem() = default;
    // A clone starts with nothing selected: a template's selection is not the clone's.
    EventSystem(const EventSystem& other) : Component(other), touchInUse_(other.touchInUse_) {}

    void SetSelectedGameObject(GameObject* selected) { selected_ = Ref<GameObject>(selected); }
    const Ref<GameObject>& currentSelected() const { return selected_; }

    // True from a touch of the screen until a key or gamepad press (UiInput sets it); a
    // touch-only device starts with it set.
    bool touchInUse() const { return touchInUse_; }
    void SetTouchInUse(bool inUse) { touchInUse_ = inUse; }

  private:
    Ref<GameObject> selected_;
    bool touchInUse_ = false;
};

}  // namespace nw
