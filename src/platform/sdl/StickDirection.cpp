#include "platform/sdl/StickDirection.h"

#include <algorithm>
#include <cmath>

namespace nw {
namespace {

Action DominantDirection(float x, float y) {
    if (std::fabs(x) > std::fabs(y)) {
        return x > 0.0f ? Action::Right : Action::Left;
    }
    return y > 0.0f ? Action::Down : Action::Up;
}

// How far the stick leans towards a direction: its axis value, signed so that leaning that
// way is positive.
float Lean(Action direction, float x, float y) {
    switch (direction) {
        case Action::Right:
            return x;
        case Action::Left:
            return -x;
        case Action::Down:
            return y;
        default:
            return -y;
    }
}

// A held direction survives while the stick still leans that way nearly as far as the other
// way, so a stick wobbling around a diagonal does not flick between two directions.
constexpr float kKeepShare = 0.8f;

}  // namespace

std::optional<Action> StickDirection::Move(float x, float y) {
    // The larger axis, not the length: a stick in a square gate reaches 1 on both at a corner.
    const float reach = std::max(std::fabs(x), std::fabs(y));
    if (reach < kReleased) {
        held_.reset();
        return std::nullopt;
    }
    if (reach < kPushed) {
        return std::nullopt;  // between the thresholds nothing changes
    }
    if (held_ && Lean(*held_, x, y) >= kKeepShare * reach) {
        return std::nullopt;
    }
    held_ = DominantDirection(x, y);
    return held_;
}

}  // namespace nw
