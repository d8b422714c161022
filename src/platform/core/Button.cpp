/*
 * Runs a button's click actions, or returns false when it may not be clicked.
 */
#include "platform/core/Button.h"

namespace nw {

bool Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) {
        return false;
    }
    onClick_.Invoke();
    return true;
}

}  // namespace nw
