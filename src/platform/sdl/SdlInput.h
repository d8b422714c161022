#pragma once
// The on-screen game's input: the keyboard, SDL game controllers (plugged in and out while the
// game runs) and the on-screen touch controls, all giving the ten actions (InputBindings says
// which key and button gives which). HandleEvent only says which action an event is; the
// press goes through the UI's input path (UiInput::Press), which hands back the presses no
// menu used. A press counts in the frame after it arrived, whatever its source, and only once:
// holding a key, a button or a touch control does not repeat it, and a key or button let go
// again before the frame began still counts.
//
//   SdlInput input(log);
//   input.StartGamepads();                    // optional: without it, keyboard and touch only
//   ui.SetInjector(&input);
//   each event:  if (auto press = input.HandleEvent(event)) ui.Press(press->action, press->repeat);
//   touch (UiInput, once a frame):  input.HoldActions(actionsTheTouchButtonsHold);
//   the scene's frame calls BeginFrame(), then the game reads GetButtonDown.

#include <SDL_events.h>

#include <optional>

#include "platform/core/ActionInjector.h"
#include "platform/core/ActionSet.h"
#include "platform/core/HapticPulse.h"
#include "platform/core/InputSource.h"
#include "platform/sdl/SdlGamepads.h"

namespace nw {

class Log;

// What an event meant as input: the action, and whether it is the keyboard's auto-repeat of a
// held key (which the game ignores but a menu may use to keep moving its selection).
struct InputPress {
    Action action;
    bool repeat = false;
};

class SdlInput : public InputSource, public ActionInjector {
  public:
    explicit SdlInput(Log& log) : log_(log) {}
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts SDL's game-controller subsystem; the pads already plugged in arrive as events.
    // Returns false (and logs why) when it cannot start: the game then has no gamepads.
    bool StartGamepads();

    // One SDL event: keys, controller buttons and sticks, controllers added and removed.
    // Returns the press the event gave, if any; it counts for the game only once handed to
    // Press. Keys held with Alt, Ctrl or the system key are left to the app's own shortcuts
    // (Alt+Enter).
    std::optional<InputPress> HandleEvent(const SDL_Event& event);
    void Press(Action action) override { pending_.Add(action); }
    // The actions the on-screen touch controls hold now: each one that was not held before
    // is pressed.
    void HoldActions(const ActionSet& held) override;

    void BeginFrame() override;
    bool GetButtonDown(Action action) const override { return current_.Contains(action); }
    int GamepadCount(int player) const override { return player == 0 ? gamepads_.count() : 0; }

    // The presses gathered for the frame that begins next.
    const ActionSet& pending() const { return pending_; }
    // The haptic backend of the on-screen game: rumble on every pad that has motors.
    void Rumble(HapticPulse pulse) const;

  private:
    std::optional<InputPress> HandleKey(const SDL_KeyboardEvent& key);
    void DeviceAdded(int deviceIndex);
    void DeviceRemoved(SDL_JoystickID id);

    Log& log_;
    SdlGamepads gamepads_;
    bool gamepadsStarted_ = false;
    ActionSet pending_;
    ActionSet current_;
    ActionSet touchHeld_;
};

}  // namespace nw
