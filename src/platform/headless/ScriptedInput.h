#pragma once
// Input from a script: the actions pressed in given frames, and how many gamepads player 0 has
// from a given frame on. Frames count from 0, the first frame after start-up. As the UI's
// injector it also takes the presses the UI hands on (they count in the frame that begins
// next) and the touch controls' holds.

#include <cstdint>
#include <map>

#include "platform/core/ActionInjector.h"
#include "platform/core/Input.h"

namespace nw {

class ScriptedInput : public InputSource, public ActionInjector {
  public:
    // Adds presses to a frame (several calls for one frame add up).
    void Press(std::int64_t frame, const ActionSet& actions);
    void Press(std::int64_t frame, Action action) { Press(frame, ActionSet{action}); }
    // A press for the frame that begins next.
    void Press(Action action) override { Press(frame_ + 1, action); }
    void HoldActions(const ActionSet& held) override;
    // From `frame` on, player 0 has `count` gamepads (until a later change).
    void SetGamepadsFrom(std::int64_t frame, int count);

    // Makes `frame` the current frame: its presses and its gamepad count.
    void BeginFrame(std::int64_t frame);
    // Moves on to the frame after the current one (frame 0 the first time).
    void BeginFrame() override { BeginFrame(frame_ + 1); }

    bool GetButtonDown(Action action) const override { return current_.Contains(action); }
    int GamepadCount(int player) const override { return player == 0 ? gamepads_ : 0; }

    std::int64_t frame() const { return frame_; }
    const ActionSet& pressed() const { return current_; }
    // The last frame with a scripted press or gamepad change; -1 when there is none.
    std::int64_t lastScriptedFrame() const;

  private:
    std::map<std::int64_t, ActionSet> presses_;
    std::map<std::int64_t, int> gamepadChanges_;
    std::int64_t frame_ = -1;
    ActionSet current_;
    ActionSet touchHeld_;
    int gamepads_ = 0;
};

}  // namespace nw
