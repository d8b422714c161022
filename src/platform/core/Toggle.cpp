/*
 * Stores a toggle's new state, then fires its change event.
 */
#include "platform/core/Toggle.h"

namespace nw {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    onValueChanged_.Invoke(isOn_);
}

}  // namespace nw
