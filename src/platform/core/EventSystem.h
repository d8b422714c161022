#pragma once
// The UI's selected control: the one gamepad navigation starts from. The selection reads as
// none once its object is gone.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class EventSystem : public Component {
  public:
    EventSystem() = default;
    // A clone starts with nothing selected: a template's selection is not the clone's.
    EventSystem(const EventSystem& other) : Component(other) {}

    void SetSelectedGameObject(GameObject* selected) { selected_ = Ref<GameObject>(selected); }
    const Ref<GameObject>& currentSelected() const { return selected_; }

  private:
    Ref<GameObject> selected_;
};

}  // namespace nw
