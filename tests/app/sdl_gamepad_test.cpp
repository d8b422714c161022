// Gamepads plugged in and pulled out while the game runs, as SDL reports them: a virtual game
// controller (SDL's own test device) stands in for a real one, so its buttons, stick and rumble
// motors can be worked from the test.

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/core/UiInput.h"
#include "platform/sdl/RumblePattern.h"
#include "platform/sdl/SdlInput.h"

namespace nw {
namespace {

class SdlGamepadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(input_.StartGamepads()) << SDL_GetError();
        ui_.SetInjector(&input_);
    }

    void TearDown() override {
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index) {
            if (SDL_JoystickIsVirtual(index)) {
                SDL_JoystickDetachVirtual(index);
            }
        }
    }

    // Plugs in a virtual pad with every button and axis of a game controller; returns its
    // device index.
    int PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
        desc.name = "test pad";
        desc.userdata = &rumbles_;
        desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
            static_cast<std::vector<std::pair<Uint16, Uint16>>*>(userdata)->emplace_back(low, high);
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }

    // Hands every pending SDL event to the input and on through the UI's input path (no menu
    // shows, so the game gets every press); returns the presses they gave.
    std::vector<Action> Pump() {
        std::vector<Action> presses;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (auto press = input_.HandleEvent(event)) {
                presses.push_back(press->action);
                ui_.Press(press->action, press->repeat);
            }
        }
        return presses;
    }

    // The virtual pad SDL opened for the game (the input layer's own handle on it).
    SDL_Joystick* OpenedPad() {
        return SDL_NumJoysticks() > 0
                   ? SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0))
                   : nullptr;
    }

    Log log_;
    SdlInput input_{log_};
    Scene scene_{Services{}};
    UiInput ui_{scene_};
    std::vector<std::pair<Uint16, Uint16>> rumbles_;
};

TEST_F(SdlGamepadTest, APadPluggedInCountsAndOneUnpluggedNoLonger) {
    EXPECT_EQ(input_.GamepadCount(0), 0);
    const int index = PlugIn();
    Pump();
    EXPECT_EQ(input_.GamepadCount(0), 1);
    EXPECT_EQ(input_.GamepadCount(1), 0) << "the game only has player 0";
    const auto lines = log_.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("gamepad connected"), std::string::npos) << lines[0];

    SDL_JoystickDetachVirtual(index);
    Pump();
    EXPECT_EQ(input_.GamepadCount(0), 0);
}

TEST_F(SdlGamepadTest, ButtonsAndTheStickPressTheirActions) {
    PlugIn();
    Pump();
    SDL_Joystick* pad = OpenedPad();
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    EXPECT_EQ(Pump(), (std::vector<Action>{Action::A, Action::RB, Action::Left}));
    input_.BeginFrame();
    EXPECT_TRUE(input_.GetButtonDown(Action::A));
    EXPECT_TRUE(input_.GetButtonDown(Action::RB));
    EXPECT_TRUE(input_.GetButtonDown(Action::Left));

    // Held down, nothing more; the stick pushed up presses UP once.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000);
    EXPECT_EQ(Pump(), std::vector<Action>{Action::Up});
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_TRUE(Pump().empty());
    input_.BeginFrame();
    EXPECT_TRUE(input_.GetButtonDown(Action::Up));
    EXPECT_FALSE(input_.GetButtonDown(Action::A));
}

TEST_F(SdlGamepadTest, PulsesRumbleThePadWithTheirOwnStrength) {
    PlugIn();
    Pump();
    input_.Rumble(HapticPulse::Heavy);
    input_.Rumble(HapticPulse::Medium);
    const RumblePattern heavy = RumblePattern::For(HapticPulse::Heavy);
    const RumblePattern medium = RumblePattern::For(HapticPulse::Medium);
    ASSERT_GE(rumbles_.size(), 2u);
    EXPECT_EQ(rumbles_[0], std::make_pair(heavy.lowFrequency, heavy.highFrequency));
    EXPECT_EQ(rumbles_.back(), std::make_pair(medium.lowFrequency, medium.highFrequency));
}

}  // namespace
}  // namespace nw
