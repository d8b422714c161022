/*
 * Looks up each frame's presses and gamepad count in two maps ordered by frame; entries stay after
 * use, so beginning the same frame again gives the same input.
 */
#include "platform/headless/ScriptedInput.h"

#include <algorithm>

namespace nw {

void ScriptedInput::Press(std::int64_t frame, const ActionSet& actions) {
    presses_[frame] |= actions;
}

void ScriptedInput::HoldActions(const ActionSet& held) {
    // Only newly held actions count as presses: adding a second action to a held one presses just
    // the second, and one let go and held again is pressed again.
    Press(frame_ + 1, held.Without(touchHeld_));
    touchHeld_ = held;
}

void ScriptedInput::SetGamepadsFrom(std::int64_t frame, int count) {
    gamepadChanges_[frame] = count;
}

void ScriptedInput::BeginFrame(std::int64_t frame) {
    frame_ = frame;
    const auto pressed = presses_.find(frame);
    current_ = pressed == presses_.end() ? ActionSet{} : pressed->second;
    // The count in force is the one of the latest change at or before this frame.
    const auto after = gamepadChanges_.upper_bound(frame);
    // With changes at frames 0 and 10, frame 5 finds 10 and steps back to 0; before the first
    // change the count is 0.
    gamepads_ = after == gamepadChanges_.begin() ? 0 : std::prev(after)->second;
}

std::int64_t ScriptedInput::lastScriptedFrame() const {
    std::int64_t last = -1;
    if (!presses_.empty()) {
        last = std::max(last, presses_.rbegin()->first);
    }
    if (!gamepadChanges_.empty()) {
        last = std::max(last, gamepadChanges_.rbegin()->first);
    }
    return last;
}

}  // namespace nw
