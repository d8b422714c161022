#include "board/Blink.h"

#include "platform/core/Animator.h"
#include "platform/core/Random.h"

namespace nw {

namespace {
// Whole seconds, the upper bound excluded: a blink comes 1 to 9 s after the last one.
constexpr int kShortestWait = 1;
constexpr int kLongestWaitExcluded = 10;
}  // namespace

void Blink::Awake() {
    if (!animator) {
        animator = GetComponent<Animator>();
    }
    ExposeEntryPoint("Blinker", [this] { Blinker(); });
}

void Blink::Blinker() {
    StartRoutine(BlinkAndWait());
}

Routine Blink::BlinkAndWait() {
    const int seconds = services().random->Range(kShortestWait, kLongestWaitExcluded);
    co_await WaitForSeconds{static_cast<float>(seconds)};
    if (animator) {
        animator->SetTrigger("Blink");
    }
}

}  // namespace nw
