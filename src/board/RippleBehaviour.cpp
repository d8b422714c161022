#include "board/RippleBehaviour.h"

#include "platform/core/GameObject.h"

namespace nw {

void RippleBehaviour::OnEnable() {
    StartRoutine(RippleTimer());
}

// A ripple moved to a new tile while still showing keeps this first lifetime.
Routine RippleBehaviour::RippleTimer() {
    co_await rippleLife;
    gameObject().SetActive(false);
}

}  // namespace nw
