// The on-screen input layer fed hand-made SDL events through the UI's input path (here with no
// menu shown, so every press is the game's): presses count once, in the frame after they
// arrive, from keys, gamepad buttons, the stick and the touch controls alike.

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/core/UiInput.h"
#include "platform/sdl/InputBindings.h"
#include "platform/sdl/RumblePattern.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/StickDirection.h"

namespace nw {
namespace {

// Builds SDL events by hand and passes them straight to the input object, so no window or event
// queue takes part. In the fixture tests a press goes from Feed through HandleEvent to the UI,
// which passes it back to the same input object; it shows in GetButtonDown only once BeginFrame
// has run. Each of these tests therefore feeds first, begins a frame, then reads the result with
// Down. Touch controls skip Feed and go in through HoldActions. The remaining tests need no
// fixture and check the binding tables, the stick and the rumble patterns directly.
SDL_Event Key(SDL_Scancode key, bool repeat = false, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// Only the type differs from a key-down event: the state field stays zero in both, so code under
// test has to tell press from release by the type.
SDL_Event KeyUp(SDL_Scancode key) {
    SDL_Event event = Key(key);
    event.type = SDL_KEYUP;
    return event;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// Asks for each action by its number from 0 up, so the result is in enum order, not in the order
// of the presses. Expected lists must be written in that order too.
std::vector<Action> Down(const SdlInput& input) {
    std::vector<Action> down;
    for (std::size_t i = 0; i < kActionCount; ++i) {
        if (input.GetButtonDown(static_cast<Action>(i))) {
            down.push_back(static_cast<Action>(i));
        }
    }
    return down;
}

class SdlInputTest : public ::testing::Test {
  protected:
    // input_ sits at both ends of the path: it translates the event, and as the injector it gets
    // the press back from the UI.
    void SetUp() override { ui_.SetInjector(&input_); }

    // One event as the window hands it on: translated, then through the UI's input path.
    std::optional<InputPress> Feed(const SDL_Event& event) {
        // Empty when the event presses nothing, and then the UI is not called. Returning it lets a
        // test check the translation apart from what the frame later counts.
        auto press = input_.HandleEvent(event);
        if (press) {
            ui_.Press(press->action, press->repeat);
        }
        return press;
    }

    // Order matters: input_ is built on log_ and ui_ on scene_, and since members are destroyed in
    // reverse, ui_ goes before the input_ it was given.
    Log log_;
    SdlInput input_{log_};
    Scene scene_{Services{}};
    UiInput ui_{scene_};
};

TEST_F(SdlInputTest, AKeyPressCountsInTheNextFrameOnly) {
    Feed(Key(SDL_SCANCODE_W));
    EXPECT_TRUE(Down(input_).empty()) << "nothing counts before the frame begins";
    input_.BeginFrame();
    EXPECT_EQ(Down(input_), std::vector<Action>{Action::Up});
    input_.BeginFrame();
    EXPECT_TRUE(Down(input_).empty()) << "a held key is not pressed again";
}

// A press has to be remembered until the next BeginFrame; sampling only which keys are down at
// that moment would lose a quick tap.
TEST_F(SdlInputTest, APressLetGoBeforeTheFrameStillCounts) {
    Feed(Key(SDL_SCANCODE_SPACE));
    Feed(KeyUp(SDL_SCANCODE_SPACE));
    input_.BeginFrame();
    EXPECT_EQ(Down(input_), std::vector<Action>{Action::A});
}

TEST_F(SdlInputTest, AutoRepeatAndShortcutKeysPressNothing) {
    const auto repeat = Feed(Key(SDL_SCANCODE_DOWN, true));
    ASSERT_TRUE(repeat.has_value()) << "a repeat is still reported, for menus";
    EXPECT_TRUE(repeat->repeat);
    EXPECT_FALSE(Feed(Key(SDL_SCANCODE_RETURN, false, KMOD_LALT)))
        << "Alt+Enter is the fullscreen toggle, not A";
    EXPECT_FALSE(Feed(Key(SDL_SCANCODE_F11)));
    input_.BeginFrame();
    EXPECT_TRUE(Down(input_).empty());
}

TEST_F(SdlInputTest, SeveralPressesOfOneFrameAllCount) {
    Feed(Key(SDL_SCANCODE_E));
    Feed(Key(SDL_SCANCODE_ESCAPE));
    Feed(Key(SDL_SCANCODE_LEFT));
    input_.BeginFrame();
    EXPECT_EQ(Down(input_), (std::vector<Action>{Action::Left, Action::RB, Action::Start}));
}

TEST_F(SdlInputTest, TouchControlsPressWhenTheyStartBeingHeld) {
    // Each call gives the whole set held now, and an action presses when it was not in the set
    // before.
    input_.HoldActions({Action::A, Action::Up});
    input_.BeginFrame();
    EXPECT_EQ(Down(input_), (std::vector<Action>{Action::Up, Action::A}));
    input_.HoldActions({Action::A, Action::Up});
    input_.BeginFrame();
    EXPECT_TRUE(Down(input_).empty()) << "held on: no new press";
    // No frame begins between these two calls, so the comparison is from call to call. A drops out
    // and returns, which makes a new press; Up is in both sets and gives none.
    input_.HoldActions({Action::Up});
    input_.HoldActions({Action::A, Action::Up});
    input_.BeginFrame();
    EXPECT_EQ(Down(input_), std::vector<Action>{Action::A}) << "let go and pressed again";
}

TEST_F(SdlInputTest, ButtonsOfPadsThatAreNotOpenAreIgnored) {
    EXPECT_FALSE(Feed(PadButton(7, SDL_CONTROLLER_BUTTON_A)));
    input_.BeginFrame();
    EXPECT_TRUE(Down(input_).empty());
    EXPECT_EQ(input_.GamepadCount(0), 0);
    EXPECT_EQ(input_.GamepadCount(1), 0);
}

TEST(InputBindingsTest, EveryActionHasAKeyAndAGamepadButton) {
    // Sets count distinct actions, so keys may share one, as W and the up arrow do, while the
    // sizes below still show that none is left out.
    std::set<Action> byKey;
    std::set<SDL_Scancode> keys;
    for (const KeyBinding& binding : KeyBindings()) {
        byKey.insert(binding.action);
        EXPECT_TRUE(keys.insert(binding.key).second) << "a key bound twice";
    }
    std::set<Action> byButton;
    for (const ButtonBinding& binding : ButtonBindings()) {
        byButton.insert(binding.action);
    }
    EXPECT_EQ(byKey.size(), kActionCount);
    EXPECT_EQ(byButton.size(), kActionCount);
}

TEST(InputBindingsTest, ArrowsAndWasdSteerTheSameWay) {
    const std::vector<std::tuple<SDL_Scancode, SDL_Scancode, Action>> pairs = {
        {SDL_SCANCODE_UP, SDL_SCANCODE_W, Action::Up},
        {SDL_SCANCODE_LEFT, SDL_SCANCODE_A, Action::Left},
        {SDL_SCANCODE_DOWN, SDL_SCANCODE_S, Action::Down},
        {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D, Action::Right}};
    for (const auto& [arrow, letter, action] : pairs) {
        EXPECT_EQ(ActionForKey(arrow), action);
        EXPECT_EQ(ActionForKey(letter), action);
    }
    EXPECT_EQ(ActionForKey(SDL_SCANCODE_F11), std::nullopt);
}

// The moves are successive x, y positions of one stick; a move that presses nothing adds no entry
// to the expected presses.
struct StickCase {
    const char* what;
    std::vector<std::pair<float, float>> moves;
    std::vector<Action> presses;
};

TEST(StickDirectionTest, PressesOnceOnEachPushOrSwing) {
    // The numbers pin down hysteresis. A push at 0.6 presses, and falling to 0.4 does not let go,
    // so the next 0.6 is silent; falling to 0.1 does let go. Near a diagonal the old direction
    // also holds: from Right, (0.7, 0.75) stays Right although y is larger, while (0.5, 0.9)
    // swings to Down.
    const std::vector<StickCase> cases = {
        {"a push and a rest", {{0.9f, 0.0f}, {1.0f, 0.05f}, {0.0f, 0.0f}}, {Action::Right}},
        {"inside the dead zone", {{0.2f, 0.1f}, {-0.25f, 0.0f}, {0.0f, 0.28f}}, {}},
        {"up is negative y", {{0.0f, -0.7f}}, {Action::Up}},
        {"wobbling at the threshold",
         {{0.6f, 0.0f}, {0.4f, 0.0f}, {0.6f, 0.0f}, {0.45f, 0.0f}},
         {Action::Right}},
        {"let go and pushed again",
         {{-0.6f, 0.0f}, {-0.1f, 0.0f}, {-0.6f, 0.0f}},
         {Action::Left, Action::Left}},
        {"swung round",
         {{0.8f, 0.0f}, {0.0f, 0.8f}, {-0.8f, 0.0f}},
         {Action::Right, Action::Down, Action::Left}},
        {"wobbling around a diagonal",
         {{0.8f, 0.7f}, {0.7f, 0.75f}, {0.75f, 0.7f}},
         {Action::Right}},
        {"past the diagonal", {{0.8f, 0.7f}, {0.5f, 0.9f}}, {Action::Right, Action::Down}},
    };
    for (const StickCase& c : cases) {
        // A new stick for each case, as it remembers its direction: the wobble around the diagonal
        // ends on Right, which would swallow the first Right of the case after it.
        StickDirection stick;
        std::vector<Action> presses;
        for (const auto& [x, y] : c.moves) {
            if (auto pressed = stick.Move(x, y)) {
                presses.push_back(*pressed);
            }
        }
        EXPECT_EQ(presses, c.presses) << c.what;
    }
}

TEST(RumblePatternTest, EveryPulseFeelsDifferentAndStopsOnItsOwn) {
    std::set<std::tuple<int, int, std::uint32_t>> seen;
    for (HapticPulse pulse :
         {HapticPulse::Medium, HapticPulse::Heavy, HapticPulse::Warning, HapticPulse::Default}) {
        const RumblePattern pattern = RumblePattern::For(pulse);
        EXPECT_GT(pattern.milliseconds, 0u);
        EXPECT_LE(pattern.milliseconds, 500u) << "a pulse, not a drone";
        // One motor may stay still, but not both.
        EXPECT_GT(pattern.lowFrequency + pattern.highFrequency, 0);
        seen.insert({pattern.lowFrequency, pattern.highFrequency, pattern.milliseconds});
    }
    // Four entries mean no two pulses share all three values; differing in one is enough.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_GT(RumblePattern::For(HapticPulse::Heavy).lowFrequency,
              RumblePattern::For(HapticPulse::Medium).lowFrequency)
        << "a restart thumps harder than a step";
}

}  // namespace
}  // namespace nw
