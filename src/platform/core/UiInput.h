#pragma once
// The one input path of every backend (the window, the web page, nestward-sim): the mouse and
// fingers press the controls under them, the keyboard, gamepads and scripted presses move the
// focus between controls and press the focused one, and the on-screen touch controls hold
// their actions down for the game. A press the UI uses never reaches the game: Enter on a
// menu's Close closes the menu and restarts nothing. No SDL here: a backend turns its events
// into these calls, with positions in window pixels (top-left origin, y down).
//
//   UiInput ui(scene);
//   ui.SetInjector(&input);                 // where the game's presses and touch holds go
//   on resize:       ui.SetWindowSize(w, h);
//   mouse / finger:  ui.PointerDown(id, p); ui.PointerMove(id, p); ui.PointerUp(id, p);
//   keys / pad / script:  ui.Press(action, repeat);
//   each frame, before the input source samples it: ui.BeginFrame();
//
// Pointer: a button clicks when released over the button it was pressed on; a toggle flips
// likewise; a slider follows the pointer while pressed. The topmost shown picture under the
// pointer takes it, so a menu's panel keeps clicks from the HUD below it. A touch button
// holds its action while a finger is on it (a finger sliding across the direction pad moves
// from one arrow to the next); a tap shorter than a frame still holds it for one frame.
//
// Focus (the EventSystem's selected control) moves only while a UiFocusScope is shown: the
// directions move it to the nearest control in the pressed direction, edge to edge, a sideways
// gap counting double (left and right on a focused slider step its value), A presses the
// focused control, B the shown cancel button. With no scope shown every press is the game's.
//
// A finger on the screen marks touch as in use (EventSystem::touchInUse), a key or gamepad
// press clears it: the game shows its touch controls only while it is set.

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "platform/core/Action.h"
#include "platform/core/ActionSet.h"
#include "platform/core/Ref.h"
#include "platform/core/UiLayout.h"

namespace nw {

class ActionInjector;
class GameObject;
class Scene;

enum class UiDirection { Up, Down, Left, Right };

class UiInput {
  public:
    static constexpr std::int64_t kMouse = -1;  // the mouse's pointer id; fingers use their own

    explicit UiInput(Scene& scene) : scene_(scene) {}

    void SetInjector(ActionInjector* injector) { injector_ = injector; }
    void SetWindowSize(int width, int height);

    // Down and move return whether the UI took the event (a control or a picture was under
    // it, or the pointer holds a control); up returns whether the pointer had held a control.
    bool PointerDown(std::int64_t pointer, glm::vec2 window);
    bool PointerMove(std::int64_t pointer, glm::vec2 window);
    bool PointerUp(std::int64_t pointer, glm::vec2 window);
    // Forgets every pointer (the window lost focus): touch actions are released, nothing clicks.
    void CancelPointers();

    // A press of a key, gamepad button or script: the shown menu's focus takes it if it uses
    // it; otherwise it goes to the game (a key's auto-repeat only ever moves the focus).
    // Returns whether the UI used it.
    bool Press(Action action, bool repeat = false);

    // The focus moves of Press; each returns whether the UI used the press.
    bool Navigate(UiDirection direction);
    bool Submit();
    bool Cancel();

    // A touch-only device: the touch controls show from the start.
    void SetTouchInUse(bool inUse);

    // Hands the actions the touch buttons hold now (and those tapped since the last call) to
    // the injector.
    void BeginFrame();

    // For the renderer: the control a pointer holds pressed.
    bool IsPressed(const GameObject& control) const;
    // Whether the keyboard and gamepad work the UI now (a focus scope is shown).
    bool FocusActive();
    // The control the keys act on now: null while no focus scope is shown.
    GameObject* FocusedControl();

  private:
    struct PointerPress {
        Ref<GameObject> control;  // what the pointer went down on; null: nothing
        bool onControl = false;   // the pointer is over it now
    };

    const UiLayout& Layout();
    // The control (or blocking picture's control) under a window point; null when none.
    GameObject* ControlAt(glm::vec2 window, bool& blocked);
    void DragSlider(GameObject& control, glm::vec2 window);
    GameObject* SelectedShown();
    GameObject* FirstFocusable();
    void PressTouch(const GameObject& control);

    Scene& scene_;
    ActionInjector* injector_ = nullptr;
    ActionSet tapped_;  // touch actions pressed since the last BeginFrame
    UiLayout layout_;
    int width_ = 1280;
    int height_ = 720;
    std::map<std::int64_t, PointerPress> presses_;
};

}  // namespace nw
