#pragma once
// An on/off control. Its change event fires whenever the state actually changes, whether the
// player or code changed it.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/UiEvent.h"

namespace nw {

class Toggle : public Component {
  public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    UiEvent<bool>& onValueChanged() { return onValueChanged_; }
    void AddListener(std::function<void(bool)> action) {
        onValueChanged_.AddListener(std::move(action));
    }

  private:
    bool isOn_ = true;
    UiEvent<bool> onValueChanged_;
};

}  // namespace nw
