#pragma once
// Turns an analogue stick into direction presses, one press each time the stick is pushed out
// of its dead zone or swung over to another direction. The stick counts as pushed past
// kPushed of its travel and as let go below kReleased; in between it keeps what it was, so a
// stick resting near the edge of the dead zone does not chatter. The axis pushed further
// decides the direction; a held direction gives way only when the stick clearly leans another
// way.
//
//   StickDirection stick;
//   if (auto pressed = stick.Move(x, y)) { ... *pressed is UP, LEFT, DOWN or RIGHT ... }

#include <optional>

#include "platform/core/Action.h"

namespace nw {

class StickDirection {
  public:
    static constexpr float kPushed = 0.5f;
    static constexpr float kReleased = 0.3f;

    // The stick's position, each axis -1 to 1, y growing downwards (as SDL reports it). Returns
    // the direction newly pressed by this move, if any.
    std::optional<Action> Move(float x, float y);

    // The direction the stick is held in, if any.
    std::optional<Action> held() const { return held_; }

  private:
    std::optional<Action> held_;
};

}  // namespace nw
