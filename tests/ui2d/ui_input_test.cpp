// The UI input on the game's own HUD and menus: pointer presses click, toggle and drag; the
// keyboard's focus starts where the menus say and moves to the nearest control; touch buttons
// hold their actions for the input source.
#include <gtest/gtest.h>

#include <vector>

#include "flow/GameManager.h"
#include "platform/core/ActionInjector.h"
#include "platform/core/Button.h"
#include "platform/core/Canvas.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Image.h"
#include "platform/core/Services.h"
#include "platform/core/Slider.h"
#include "platform/core/Toggle.h"
#include "platform/core/UiInput.h"
#include "platform/core/UiRect.h"
#include "ui/UiManager.h"
#include "ui2d/UiBoot.h"

namespace nw::test {
namespace {

// Feeds pointer, key and touch calls to UiInput and checks what the menus, controls and focus did
// in response. Fixture boots the game and turns a control's name into a window point: Control
// finds the object, CentreOf lays the scene out, and the test hands that point back to the input.
// TouchFixture adds the on-screen buttons and a RecordingInjector that logs the action set passed
// over on each BeginFrame, so frames[0] belongs to the first call. A control must be showing
// before its centre is asked for, which is why tests on other menus open them and run a frame
// first.
class RecordingInjector : public ActionInjector {
  public:
    void Press(Action action) override { pressed.Add(action); }
    void HoldActions(const ActionSet& held) override { frames.push_back(held); }
    std::vector<ActionSet> frames;
    ActionSet pressed;
};

struct Fixture {
    UiBoot boot;
    // Declared after boot because members are built in declaration order and this initialiser
    // already needs boot's scene.
    UiInput input{boot.scene()};
    Fixture() { boot.Frames(2); }  // the title menu shows

    // The name must exist in that menu, since the result of Find is dereferenced straight away.
    GameObject& Control(int menu, const char* name) { return *boot.game().menu(menu).Find(name); }
    // Builds a fresh layout on each call, so the point follows menus that have opened or objects
    // that have moved since the last one. The 1280x720 size has to agree with the window the input
    // works in, or the points would miss their controls. For an object that is not shown it
    // records a failure and returns (-1, -1), a point outside the window, and the test runs on.
    glm::vec2 CentreOf(const GameObject& object) {
        UiLayout layout;
        layout.Build(boot.scene(), 1280, 720);
        const UiPlacement* placed = layout.Find(object);
        EXPECT_NE(placed, nullptr) << object.name() << " is not shown";
        return placed ? placed->WindowCentre() : glm::vec2(-1.0f);
    }
    // Gives the raw pointer so that tests can compare it by identity with the address of a
    // control. The scene must hold an EventSystem.
    GameObject* Selected() {
        return boot.scene().FindComponent<EventSystem>()->currentSelected().get();
    }
    bool Showing(int menu) { return boot.game().um().MenuShowing(menu); }
};

TEST(UiPointer, AClickReleasedOverTheButtonPressesIt) {
    Fixture f;
    const glm::vec2 at = f.CentreOf(f.Control(UiManager::kTitleMenu, "SettingsButton"));
    EXPECT_TRUE(f.input.PointerDown(UiInput::kMouse, at));
    // Checked between press and release: a button that acted on the press would already have
    // opened the settings here.
    EXPECT_FALSE(f.Showing(UiManager::kSettingsMenu)) << "a button acts on release";
    EXPECT_TRUE(f.input.PointerUp(UiInput::kMouse, at));
    EXPECT_TRUE(f.Showing(UiManager::kSettingsMenu));
}

TEST(UiPointer, AClickDraggedOffTheButtonBeforeReleasePressesNothing) {
    Fixture f;
    const glm::vec2 at = f.CentreOf(f.Control(UiManager::kTitleMenu, "SettingsButton"));
    f.input.PointerDown(UiInput::kMouse, at);
    // The move goes 400 px to the right of the button's centre, and the release happens at the
    // same spot, so press and release are over different places.
    f.input.PointerMove(UiInput::kMouse, at + glm::vec2(400.0f, 0.0f));
    f.input.PointerUp(UiInput::kMouse, at + glm::vec2(400.0f, 0.0f));
    EXPECT_FALSE(f.Showing(UiManager::kSettingsMenu));
}

// Builds its own two-canvas scene instead of using Fixture, so that the overlap is exact. Around
// the window centre the button covers x 590..690 and y 310..410, while the picture covers x
// 490..790 and y 210..510 and so hides the button completely.
TEST(UiPointer, APictureOnALaterCanvasKeepsTheClickFromTheButtonBelowIt) {
    Services services;
    Scene scene(services);
    GameObject& below = scene.CreateObject("Below");
    below.AddComponent<Canvas>().sortOrder = 0;
    GameObject& holder = scene.CreateObject("Button", &below);
    holder.AddComponent<UiRect>(glm::vec2(100.0f, 100.0f));
    int clicks = 0;
    holder.AddComponent<Button>().AddListener([&clicks] { ++clicks; });
    GameObject& above = scene.CreateObject("Above");
    above.AddComponent<Canvas>().sortOrder = 1;
    GameObject& panel = scene.CreateObject("Panel", &above);
    panel.AddComponent<UiRect>(glm::vec2(300.0f, 300.0f));
    auto& picture = panel.AddComponent<Image>();
    UiInput input(scene);
    const glm::vec2 centre(640.0f, 360.0f);
    // The press still returns true because the picture took it, while the release returns false
    // because no control was clicked. The two results therefore mean different things.
    EXPECT_TRUE(input.PointerDown(UiInput::kMouse, centre));
    EXPECT_FALSE(input.PointerUp(UiInput::kMouse, centre));
    EXPECT_EQ(clicks, 0);
    picture.SetEnabled(false);  // a hidden picture stops nothing
    // The same click is repeated at the same point, so the only change is the picture, and the
    // count goes from 0 to 1.
    input.PointerDown(UiInput::kMouse, centre);
    EXPECT_TRUE(input.PointerUp(UiInput::kMouse, centre));
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, AToggleFlipsAndASliderFollowsThePointerInWholeSteps) {
    Fixture f;
    f.boot.game().um().ShowMenu(UiManager::kSettingsMenu);
    f.boot.Frames(1);
    GameObject& toggle = f.Control(UiManager::kSettingsMenu, "MusicToggle");
    // Read before the click because the test asks only for a change and does not depend on which
    // state the toggle starts in.
    const bool before = toggle.GetComponent<Toggle>()->isOn();
    f.input.PointerDown(UiInput::kMouse, f.CentreOf(toggle));
    f.input.PointerUp(UiInput::kMouse, f.CentreOf(toggle));
    EXPECT_NE(toggle.GetComponent<Toggle>()->isOn(), before);

    GameObject& volume = f.Control(UiManager::kSettingsMenu, "VolumeSlider");
    auto& slider = *volume.GetComponent<Slider>();
    UiLayout layout;
    layout.Build(f.boot.scene(), 1280, 720);
    // Corners 0 and 1 are the two ends of one horizontal edge, so their x values give the slider's
    // left end and its width in window pixels.
    const auto corners = layout.Find(volume)->Corners();
    const float left = corners[0].x;
    const float width = corners[1].x - corners[0].x;
    const float y = layout.Find(volume)->WindowCentre().y;
    f.input.PointerDown(UiInput::kMouse, {left + width * 0.31f, y});
    EXPECT_EQ(slider.value(), 3.0f);  // 0..10: 3.1 rounds to 3
    // The pointer is still down from the press, so this is a drag: 0.76 of the width is 7.6 on the
    // 0..10 range, which rounds to 8.
    f.input.PointerMove(UiInput::kMouse, {left + width * 0.76f, y});
    EXPECT_EQ(slider.value(), 8.0f);
    // Twice the width would be 20 on the range, so the value has to be clamped to 10 even though
    // the pointer has left the slider.
    f.input.PointerMove(UiInput::kMouse, {left + width * 2.0f, y});
    EXPECT_EQ(slider.value(), 10.0f) << "dragging past the end holds the end";
    f.input.PointerUp(UiInput::kMouse, {left + width * 2.0f, y});
}

TEST(UiPointer, AGreyedOutButtonTakesThePressButDoesNothing) {
    Fixture f;
    GameObject& start = f.Control(UiManager::kTitleMenu, "StartButton");
    start.GetComponent<Button>()->SetInteractable(false);
    f.input.PointerDown(UiInput::kMouse, f.CentreOf(start));
    f.input.PointerUp(UiInput::kMouse, f.CentreOf(start));
    EXPECT_FALSE(f.boot.game().gm().inGame);
}

TEST(UiFocus, TheTitleMenuOpensOnPlayAndTheArrowsWalkItsColumn) {
    Fixture f;
    // Fatal on failure, because the steps below are counted from this button.
    ASSERT_EQ(f.Selected(), &f.Control(UiManager::kTitleMenu, "StartButton"));
    const std::vector<const char*> column = {"SettingsButton", "LevelSelectButton", "QuitButton"};
    for (const char* name : column) {
        EXPECT_TRUE(f.input.Navigate(UiDirection::Down));
        EXPECT_EQ(f.Selected(), &f.Control(UiManager::kTitleMenu, name)) << name;
    }
    // The refused step must also leave the focus where it was: the Up that follows lands on
    // LevelSelectButton, which is only right if Quit was still selected.
    EXPECT_FALSE(f.input.Navigate(UiDirection::Down)) << "nothing below Quit";
    EXPECT_TRUE(f.input.Navigate(UiDirection::Up));
    EXPECT_EQ(f.Selected(), &f.Control(UiManager::kTitleMenu, "LevelSelectButton"));
}

TEST(UiFocus, SubmitPressesTheFocusedButtonAndTheNextMenuTakesTheFocus) {
    Fixture f;
    f.input.Navigate(UiDirection::Down);  // Settings
    EXPECT_TRUE(f.input.Submit());
    // No frame runs between Submit and these checks, so the menu change and the move of the focus
    // must both be finished when Submit returns.
    ASSERT_TRUE(f.Showing(UiManager::kSettingsMenu));
    GameObject& volume = f.Control(UiManager::kSettingsMenu, "VolumeSlider");
    EXPECT_EQ(f.Selected(), &volume) << "the settings menu opens on its volume slider";
}

// Opening the menu already focuses the volume slider, so Left and Right change its value by 1
// instead of moving the focus. From 9 the value goes to 10, stays at 10 on the second Right, then
// drops to 9 and 8.
TEST(UiFocus, LeftAndRightStepAFocusedSliderWithinItsRange) {
    Fixture f;
    f.boot.game().um().ShowMenu(UiManager::kSettingsMenu);
    f.boot.Frames(1);
    auto& slider = *f.Control(UiManager::kSettingsMenu, "VolumeSlider").GetComponent<Slider>();
    slider.SetValue(9.0f);
    EXPECT_TRUE(f.input.Navigate(UiDirection::Right));
    EXPECT_EQ(slider.value(), 10.0f);
    f.input.Navigate(UiDirection::Right);
    EXPECT_EQ(slider.value(), 10.0f);
    f.input.Navigate(UiDirection::Left);
    f.input.Navigate(UiDirection::Left);
    EXPECT_EQ(slider.value(), 8.0f);
    // Down leaves the slider for the next row.
    EXPECT_TRUE(f.input.Navigate(UiDirection::Down));
    EXPECT_EQ(f.Selected(), &f.Control(UiManager::kSettingsMenu, "SpeedSlider"));
    f.input.Navigate(UiDirection::Down);
    EXPECT_EQ(f.Selected(), &f.Control(UiManager::kSettingsMenu, "MusicToggle"));
}

TEST(UiFocus, CancelPressesTheOpenMenusCloseButton) {
    Fixture f;
    f.boot.game().um().ShowMenu(UiManager::kSettingsMenu);
    f.boot.Frames(1);
    EXPECT_TRUE(f.input.Cancel());
    EXPECT_FALSE(f.Showing(UiManager::kSettingsMenu));
    EXPECT_TRUE(f.Showing(UiManager::kTitleMenu));
}

TEST(UiFocus, LevelSelectOpensOnTheCurrentLevelAndWalksTheGrid) {
    Fixture f;
    // Levels count from zero here, so 1 means level 2. It is set before the menu opens because the
    // opening focus depends on it.
    f.boot.game().gm().curLevelNum = 1;
    f.boot.game().um().ShowMenu(UiManager::kLevelSelectMenu);
    f.boot.Frames(1);
    GameObject& panel = f.boot.game().menu(UiManager::kLevelSelectMenu);
    // The checks below index children up to 8, so the panel needs at least nine. The level buttons
    // used here start at child 6, which puts level 2 at child 7.
    ASSERT_GE(panel.childCount(), 9u);
    EXPECT_EQ(f.Selected(), &panel.child(7)) << "level 2's button";
    // A new player has only level 1 unlocked: left of level 2 is level 1, below it the back
    // button, and from there up leads back to level 1, never to a locked level.
    EXPECT_TRUE(f.input.Navigate(UiDirection::Left));
    EXPECT_EQ(f.Selected(), &panel.child(6));
    EXPECT_TRUE(f.input.Navigate(UiDirection::Down));
    EXPECT_EQ(f.Selected(), panel.Find("BackButton"));
    EXPECT_TRUE(f.input.Navigate(UiDirection::Up));
    EXPECT_EQ(f.Selected(), &panel.child(6));
    // Only the places where Right must not land are fixed: child 7, the locked button the menu
    // opened on, and child 8 after it.
    f.input.Navigate(UiDirection::Right);
    EXPECT_NE(f.Selected(), &panel.child(7));
    EXPECT_NE(f.Selected(), &panel.child(8));
}

TEST(UiFocus, InPlayTheKeysBelongToTheGameNotToAControlLeftFocused) {
    Fixture f;
    GameObject& video = *f.boot.game().um().rewardedAds;
    // Leaves a control selected on purpose, so the refusals below come from the game being in play
    // and not from an empty selection.
    f.boot.scene().FindComponent<EventSystem>()->SetSelectedGameObject(&video);
    // StartGame may have no effect at first, so it is repeated every 10 frames until inGame is
    // set. The limit of 60 tries, or 600 frames, stops the test from hanging.
    for (int tries = 0; tries < 60 && !f.boot.game().gm().inGame; ++tries) {
        f.boot.game().gm().StartGame();  // once the title screen takes input
        f.boot.Frames(10);
    }
    ASSERT_TRUE(f.boot.game().gm().inGame);
    EXPECT_FALSE(f.input.FocusActive());
    EXPECT_FALSE(f.input.Submit());
    EXPECT_FALSE(f.input.Navigate(UiDirection::Down));
}

TEST(UiFocus, TheOutOfCoinsMenuReachesTheVideoButtonAndItsCloseButton) {
    Fixture f;
    f.boot.game().um().ShowMenu(UiManager::kOutOfCoinsMenu);
    f.boot.Frames(1);
    GameObject& video = *f.boot.game().um().rewardedAds;
    EXPECT_EQ(f.Selected(), &video);
    EXPECT_TRUE(f.boot.game().um().hand->activeInHierarchy());
    GameObject& close = f.Control(UiManager::kOutOfCoinsMenu, "CloseButton");
    // The close button lies below and to the right of the video button in the top-left corner.
    EXPECT_TRUE(f.input.Navigate(UiDirection::Down));
    EXPECT_EQ(f.Selected(), &close);
    EXPECT_TRUE(f.input.Navigate(UiDirection::Up));
    EXPECT_EQ(f.Selected(), &video);
}

// The base part is built first, so boot and input already exist when controls is bound and when
// the constructor body runs. The closing frame runs with the buttons switched on, before a test
// asks for their centres.
struct TouchFixture : Fixture {
    RecordingInjector injector;
    GameObject& controls = *boot.game().um().touchControls;
    TouchFixture() {
        input.SetInjector(&injector);
        controls.SetActive(true);
        input.SetTouchInUse(true);  // as on a touch-only device: the buttons show
        boot.Frames(1);
    }
    // The buttons sit in groups by the corner or edge they keep to.
    glm::vec2 Button(const char* name) {
        for (std::size_t i = 0; i < controls.childCount(); ++i) {
            if (const GameObject* button = controls.child(i).Find(name)) {
                return CentreOf(*button);
            }
        }
        ADD_FAILURE() << "no touch button " << name;
        return {};
    }
};

TEST(UiTouch, ATouchButtonHoldsItsActionWhileTheFingerIsOnIt) {
    TouchFixture f;
    f.input.PointerDown(7, f.Button("A"));
    f.input.BeginFrame();
    f.input.BeginFrame();
    f.input.PointerUp(7, f.Button("A"));
    f.input.BeginFrame();
    // Each BeginFrame must report exactly once, even with nothing held. The size is asserted first
    // because the lines below index the list.
    ASSERT_EQ(f.injector.frames.size(), 3u);
    EXPECT_EQ(f.injector.frames[0], ActionSet{Action::A});
    EXPECT_EQ(f.injector.frames[1], ActionSet{Action::A});
    EXPECT_TRUE(f.injector.frames[2].empty());
}

// Press and release both come before the first BeginFrame, so the input has to remember the tap
// until that call and then drop it, or the game would never see it.
TEST(UiTouch, ATapShorterThanAFrameStillHoldsForOneFrame) {
    TouchFixture f;
    f.input.PointerDown(3, f.Button("Start"));
    f.input.PointerUp(3, f.Button("Start"));
    f.input.BeginFrame();
    f.input.BeginFrame();
    EXPECT_EQ(f.injector.frames[0], ActionSet{Action::Start});
    EXPECT_TRUE(f.injector.frames[1].empty());
}

TEST(UiTouch, TwoFingersHoldTwoActionsAndAFingerSlidesAcrossTheDirectionPad) {
    TouchFixture f;
    f.input.PointerDown(1, f.Button("UP"));
    f.input.PointerDown(2, f.Button("B"));
    f.input.BeginFrame();
    f.input.PointerMove(1, f.Button("RIGHT"));
    f.input.BeginFrame();
    // Window y grows downwards, so -400 moves the finger up. It is still down but over no button,
    // so only the second finger's B remains.
    f.input.PointerMove(1, f.Button("RIGHT") + glm::vec2(0.0f, -400.0f));  // off the pad
    f.input.BeginFrame();
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(f.injector.frames[0], (ActionSet{Action::Up, Action::B}));
    EXPECT_EQ(f.injector.frames[1], (ActionSet{Action::Right, Action::B}));
    EXPECT_EQ(f.injector.frames[2], ActionSet{Action::B});
}

TEST(UiTouch, HiddenTouchControlsHoldNothing) {
    TouchFixture f;
    f.input.PointerDown(1, f.Button("A"));
    f.input.BeginFrame();
    // The finger is never lifted and no game frame runs in between, so the input itself must
    // notice at the next BeginFrame that the button is gone.
    f.controls.SetActive(false);
    f.input.BeginFrame();
    EXPECT_EQ(f.injector.frames[0], ActionSet{Action::A});
    EXPECT_TRUE(f.injector.frames[1].empty());
}

}  // namespace
}  // namespace nw::test
