#include "board/Chirp.h"

#include "platform/core/Animator.h"
#include "platform/core/Random.h"

namespace nw {

namespace {
// Whole seconds, the upper bound excluded: a chirp may come at once or up to 49 s later.
constexpr int kShortestWait = 0;
constexpr int kLongestWaitExcluded = 50;
}  // namespace

void Chirp::Awake() {
    if (!animator) {
        animator = GetComponent<Animator>();
    }
    ExposeEntryPoint("Chirper", [this] { Chirper(); });
}

void Chirp::Chirper() {
    StartRoutine(ChirpAndWait());
}

Routine Chirp::ChirpAndWait() {
    const int seconds = services().random->Range(kShortestWait, kLongestWaitExcluded);
    co_await WaitForSeconds{static_cast<float>(seconds)};
    if (animator) {
        animator->SetTrigger("Chirp");
    }
}

}  // namespace nw
