// The menus and the settings, through the real game booted headless: menus toggling and
// pausing play, the save when leaving the settings menu, volume, speed, quality, the touch
// controls, the pointer and quitting.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Slider.h"

namespace nw::test {
namespace {

// Drives the menus and settings of a whole game by sending commands into single frames, then reads
// the result from the game manager, the UI manager, the display, the saved file or the record of
// sounds. Boot leaves the game on the title screen and StartPlay takes it into play, and several
// results depend on which was used. A command takes effect in the frame that carries it, so a test
// sends it with Frame and checks straight afterwards. A few tests call the UI manager directly or
// set a value behind its back, to reach states the controls would not give.
std::vector<LevelData> OneLevel() {
    return {LevelFromSource(kSmallLevel)};
}

// A UI event as the scene's controls (and nestward-sim's `call`) send it.
sim::Command Call(std::string operation, std::vector<std::string> args = {}) {
    sim::Command command;
    command.kind = sim::CommandKind::Call;
    command.operation = std::move(operation);
    // Arguments travel as text, so a menu index is written "3" and a flag "true".
    command.args = std::move(args);
    return command;
}

sim::Command MoveSlider(std::string name, float value) {
    sim::Command command;
    command.kind = sim::CommandKind::Slider;
    command.args = {std::move(name)};
    // The value is a slider position, not a fraction: volume 8 means 0.8 and speed 20 means twice
    // the normal time scale.
    command.value = value;
    return command;
}

std::vector<int> MenusShowing(UiManager& um) {
    std::vector<int> showing;
    // Indices come out in ascending order, so comparing with a list of one proves both that this
    // menu shows and that no other does.
    for (int m = 0; m < static_cast<int>(um.uiMenus.size()); ++m) {
        if (um.MenuShowing(m)) {
            showing.push_back(m);
        }
    }
    return showing;
}

GameOptions AndroidOptions() {
    GameOptions options;
    // The platform is chosen when the fixture is built, so a test that needs Android cannot use
    // the shared MenuTest fixture.
    options.android = true;
    return options;
}

bool Played(const FrameRecord& record, const std::string& sound) {
    return std::find(record.sounds.begin(), record.sounds.end(), sound) != record.sounds.end();
}

class MenuTest : public ::testing::Test {
  protected:
    // A new game for each test, not yet booted: the test picks Boot or StartPlay itself, because
    // the default menu, the music level and the ripples differ between title screen and play.
    GameFixture f{OneLevel()};
};

// --- Showing and toggling menus ---------------------------------------------------------------

TEST_F(MenuTest, LevelSelectOpensThenClosesToTheDefaultMenuInPlay) {
    f.StartPlay();
    ASSERT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kInGameMenu});

    f.Frame({Call("ShowMenu", {"3"})});
    EXPECT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kLevelSelectMenu});
    EXPECT_FALSE(f.um().rewardedAds->activeSelf()) << "the video button hides behind level select";
    EXPECT_TRUE(f.gm().menuOpen);
    EXPECT_FALSE(f.gm().playing);
    EXPECT_TRUE(f.um().rippleCo.Running());

    // Asking for the menu that already shows closes it and brings back the default menu, which in
    // play also resumes the game.
    f.Frame({Call("ShowMenu", {"3"})});
    EXPECT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kInGameMenu});
    EXPECT_TRUE(f.um().rewardedAds->activeSelf());
    EXPECT_FALSE(f.gm().menuOpen);
    EXPECT_TRUE(f.gm().playing);
    EXPECT_FALSE(f.um().rippleCo.Running());
}

TEST_F(MenuTest, OnTheTitleScreenTheDefaultMenuIsTheTitleMenu) {
    f.Boot();
    ASSERT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kTitleMenu});
    f.Frame({Call("ShowMenu", {"3"})});
    // The second call closes the menu the first one opened. The default menu depends on whether
    // play has started, so here it is the title menu.
    f.Frame({Call("ShowMenu", {"3"})});
    EXPECT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kTitleMenu});
    EXPECT_FALSE(f.gm().playing) << "closing a menu on the title screen never starts play";
}

TEST_F(MenuTest, OpeningAMenuFromAnotherShowsOnlyTheNewOne) {
    f.StartPlay();
    f.Frame({Call("ShowMenu", {"2"})});
    // A different index while a menu is open switches to the new menu instead of closing; play
    // stays paused throughout.
    f.Frame({Call("ShowMenu", {"3"})});
    EXPECT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kLevelSelectMenu});
    EXPECT_EQ(f.um().lastMenu, UiManager::kLevelSelectMenu);
    EXPECT_TRUE(f.gm().menuOpen);
    EXPECT_FALSE(f.gm().playing);

    f.Frame({Call("CloseMenus", {"true"})});
    EXPECT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kInGameMenu});
    EXPECT_TRUE(f.gm().playing);
    EXPECT_FALSE(f.gm().menuOpen);
}

TEST_F(MenuTest, ClosingWithoutDefaultsLeavesNoMenu) {
    f.StartPlay();
    f.Frame({Call("ShowMenu", {"2"})});
    // With "false" no default menu is put back, yet play resumes and the video button returns just
    // as with "true".
    f.Frame({Call("CloseMenus", {"false"})});
    EXPECT_TRUE(MenusShowing(f.um()).empty());
    EXPECT_TRUE(f.gm().playing);
    EXPECT_TRUE(f.um().rewardedAds->activeSelf());
}

TEST_F(MenuTest, WhilePlayIsPausedTheBirdDoesNotStep) {
    f.StartPlay();
    const int startX = static_cast<int>(f.gm().player->localPosition().x);
    f.Frame({Call("ShowMenu", {"2"})});
    f.Hop(Action::Right);
    EXPECT_EQ(static_cast<int>(f.gm().player->localPosition().x), startX);
    f.Frame({Call("ShowMenu", {"2"})});
    // The same hop with the menu closed must move the bird; otherwise the check above would also
    // pass if hops did nothing at all.
    f.Hop(Action::Right);
    EXPECT_NE(static_cast<int>(f.gm().player->localPosition().x), startX);
}

// Ripples made in one second of game time, read from the ripple pool's rotation.
int RipplesInASecond(GameFixture& f) {
    const int before = f.gm().ripplePoolIndex;
    f.Seconds(1.0f);
    // The index wraps round the pool, so the count is added before the remainder to keep it from
    // going negative. In a pool of 20, going from 15 to 4 gives (4 - 15 + 20) % 20 = 9. A full lap
    // within the second would be lost, so the pool must hold more than one second's ripples.
    return (f.gm().ripplePoolIndex - before + f.gm().ripplePoolCount) % f.gm().ripplePoolCount;
}

// One ripple every 0.1 s of game time, counted in whole frames.
void ExpectOneRippleStream(GameFixture& f, const char* when) {
    const int ripples = RipplesInASecond(f);
    // At 60 frames a second, 0.1 s is 6 frames, or 7 when a wait runs one over: 60 / 7 gives 8
    // ripples and 60 / 6 gives 10. A second stream would add about as many again.
    EXPECT_GE(ripples, 8) << when;
    EXPECT_LE(ripples, 11) << when;
}

TEST_F(MenuTest, MenuRipplesPlayOnceHoweverManyMenusOpen) {
    f.Boot();
    ExpectOneRippleStream(f, "on the title screen");
    f.Frame({Call("ShowMenu", {"2"})});
    f.Frame({Call("ShowMenu", {"3"})});
    ExpectOneRippleStream(f, "menus opened over the title screen");

    f.StartPlay();
    // With none at rest in play, ripples counted after this come from the menus alone.
    ASSERT_EQ(RipplesInASecond(f), 0) << "a bird standing still makes no ripples";
    f.Frame({Call("ShowMenu", {"2"})});
    f.Frame({Call("ShowMenu", {"3"})});
    // Menu 3 is showing at this point, so this opens menu 2 again and does not toggle it shut.
    // Three openings in a row must still leave one stream.
    f.Frame({Call("ShowMenu", {"2"})});
    ExpectOneRippleStream(f, "menus opened in play");
    f.Frame({Call("CloseMenus", {"true"})});
    EXPECT_EQ(RipplesInASecond(f), 0) << "closed in play";
}

TEST_F(MenuTest, ThePointerShowsOnlyWithTheOutOfCoinsMenu) {
    f.StartPlay();
    f.Frame({Call("ShowMenu", {"6"})});
    // activeInHierarchy also looks at the parents, so the hand counts as hidden when something
    // above it is switched off.
    EXPECT_TRUE(f.um().hand->activeInHierarchy());
    EXPECT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kOutOfCoinsMenu});
    f.Frame({Call("ShowMenu", {"2"})});
    EXPECT_FALSE(f.um().hand->activeInHierarchy());
    EXPECT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kSettingsMenu});
}

TEST_F(MenuTest, AMenuIndexTheSceneDoesNotHaveChangesNothing) {
    f.StartPlay();
    const auto before = MenusShowing(f.um());
    // One below the first index, one past the out-of-coins menu's 6, and one far outside.
    // MenuShowing must also answer false for them.
    for (int bad : {-1, 7, 1000}) {
        f.um().ShowMenu(bad);
        EXPECT_EQ(MenusShowing(f.um()), before) << bad;
        EXPECT_FALSE(f.gm().menuOpen) << bad;
        EXPECT_TRUE(f.gm().playing) << bad;
        EXPECT_FALSE(f.um().MenuShowing(bad));
    }
}

// --- The save when leaving the settings menu -------------------------------------------------

struct SaveCase {
    // Also becomes the test's name through the generator below, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<sim::Command> afterSettingsOpened;  // each in a frame of its own
    bool saves;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as SaveCase.
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SettingsSaveTest, OnlyClosingTheSettingsMenuWithDefaultsSaves) {
    const SaveCase& c = GetParam();
    GameFixture f(OneLevel());
    f.StartPlay();
    f.Frame({Call("ShowMenu", {"2"})});
    f.gm().playerData.volumeSliderPosition = 7.0f;  // a change only a save can carry to the file
    // Starting the game may already have written a file. With it gone, a file found after the
    // commands can only come from a save they caused.
    std::filesystem::remove(f.SavePath());
    for (const sim::Command& command : c.afterSettingsOpened) {
        f.Frame({command});
    }
    EXPECT_EQ(std::filesystem::exists(f.SavePath()), c.saves);
    if (c.saves) {
        const auto stored = f.ReadProgress();
        // Stops here if nothing could be read, since the next line dereferences the result.
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->volumeSliderPosition, 7.0f);
        // Written once and done: nothing writes it again afterwards.
        std::filesystem::remove(f.SavePath());
        f.Seconds(1.0f);
        EXPECT_FALSE(std::filesystem::exists(f.SavePath()));
    }
}

// Only the first case saves. Toggling settings shut with ShowMenu does not, and in the last case
// CloseMenus("true") does not either, because by then level select is the menu being closed.
INSTANTIATE_TEST_SUITE_P(
    Closes, SettingsSaveTest,
    ::testing::Values(SaveCase{"CloseWithDefaults", {Call("CloseMenus", {"true"})}, true},
                      SaveCase{"CloseWithoutDefaults", {Call("CloseMenus", {"false"})}, false},
                      SaveCase{"StartAgainTogglesShut", {Call("ShowMenu", {"2"})}, false},
                      SaveCase{"AnotherMenuOpened", {Call("ShowMenu", {"3"})}, false},
                      SaveCase{"AnotherMenuOpenedThenClosed",
                               {Call("ShowMenu", {"3"}), Call("CloseMenus", {"true"})},
                               false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// --- Volume ----------------------------------------------------------------------------------

TEST_F(MenuTest, VolumeSliderSetsMusicAndEffectsAndIsRecorded) {
    f.Boot();
    const FrameRecord& onTitle = f.Frame({MoveSlider("volume", 8.0f)});
    EXPECT_TRUE(Played(onTitle, "beep"));
    EXPECT_FLOAT_EQ(f.gm().boomBox->volume(), 0.8f);
    EXPECT_FLOAT_EQ(f.gm().gameMusic->volume(), 0.8f)
        << "the title screen's music is at full level";
    EXPECT_EQ(f.gm().playerData.volumeSliderPosition, 8.0f);

    f.StartPlay();
    f.Frame({MoveSlider("volume", 4.0f)});
    EXPECT_FLOAT_EQ(f.gm().boomBox->volume(), 0.4f);
    // The slider sets both sounds, but in play the music gets a twentieth of it: position 4 gives
    // effects 0.4 and music 0.02.
    EXPECT_FLOAT_EQ(f.gm().gameMusic->volume(), 0.4f * 0.05f) << "in play the music stays low";
    EXPECT_EQ(f.gm().playerData.volumeSliderPosition, 4.0f);
}

// One call of VolumeLevel: the argument it gets, and the effects volume, from 0 to 1, before and
// after it.
struct VolumeStep {
    int change;
    float before;
    float after;
};

void PrintTo(const VolumeStep& step, std::ostream* out) {
    *out << "VolumeLevel(" << step.change << ") at " << step.before;
}

class VolumeLevelTest : public ::testing::TestWithParam<VolumeStep> {};

TEST_P(VolumeLevelTest, StepsTheEffectsVolumeAlone) {
    const VolumeStep& step = GetParam();
    GameFixture f(OneLevel());
    f.Boot();
    // Set on the audio source directly, so the slider and the recorded position stay where they
    // were. The values read next are the ones the call must leave untouched.
    f.gm().boomBox->SetVolume(step.before);
    const float music = f.gm().gameMusic->volume();
    const float slider = f.um().sliderVolume->value();
    const float recorded = f.gm().playerData.volumeSliderPosition;

    const FrameRecord& record = f.Frame({Call("VolumeLevel", {std::to_string(step.change)})});

    // Steps of 0.1 are not exact in binary, so the result is compared with a tolerance; the
    // untouched values below must match exactly.
    EXPECT_NEAR(f.gm().boomBox->volume(), step.after, 1e-5f);
    EXPECT_TRUE(Played(record, "beep"));
    EXPECT_EQ(f.gm().gameMusic->volume(), music);
    EXPECT_EQ(f.um().sliderVolume->value(), slider);
    EXPECT_EQ(f.gm().playerData.volumeSliderPosition, recorded);
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeLevelTest,
                         ::testing::Values(VolumeStep{1, 0.5f, 0.6f},
                                           VolumeStep{1, 0.95f, 1.0f},  // below 1, so it rises
                                           VolumeStep{1, 1.0f, 1.0f}, VolumeStep{-1, 0.5f, 0.4f},
                                           VolumeStep{-1, 0.15f, 0.05f}, VolumeStep{-1, 0.1f, 0.1f},
                                           VolumeStep{-1, 0.0f, 0.0f},
                                           VolumeStep{0, 0.0f, 0.5f},   // silent: back to half
                                           VolumeStep{0, 0.05f, 0.0f},  // any sound: silent
                                           VolumeStep{0, 1.0f, 0.0f}, VolumeStep{2, 0.3f, 0.3f},
                                           VolumeStep{-5, 0.3f, 0.3f}));

TEST_F(MenuTest, VolumeLevelKeepsWhatItSet) {
    f.Boot();
    f.gm().boomBox->SetVolume(0.0f);
    f.Frame({Call("VolumeLevel", {"0"})});
    // The UI manager keeps its own copy of the volume, which must follow both halves of the
    // toggle: silent to 0.5, then back to 0.
    EXPECT_FLOAT_EQ(f.um().volume, 0.5f);
    f.Frame({Call("VolumeLevel", {"0"})});
    EXPECT_FLOAT_EQ(f.um().volume, 0.0f);
}

// --- Game speed ------------------------------------------------------------------------------

TEST_F(MenuTest, SpeedSliderScalesGameTimeAndIsRecorded) {
    f.Boot();
    for (float position : {20.0f, 5.0f, 10.0f, 13.0f}) {
        f.Frame({MoveSlider("speed", position)});
        EXPECT_FLOAT_EQ(f.gm().playerData.speedSliderPosition, position);
        // Position 10 is normal speed; 13 gives a time scale of 1.3 and 5 gives 0.5.
        EXPECT_FLOAT_EQ(f.game().scene().time().timeScale, position / 10.0f);
    }
    f.Frame({MoveSlider("speed", 20.0f)});
    f.Frame();  // the clock has already moved on for the frame in which the slider moved
    const double before = f.game().scene().time().time;
    // Sixty frames make one real second, which at position 20 must pass as two seconds of game
    // time.
    f.Frames(60);
    EXPECT_NEAR(f.game().scene().time().time - before, 2.0, 1e-3)
        << "a real second is two of game time";
}

TEST_F(MenuTest, NoSpeedSettingStopsTime) {
    f.Boot();
    // The slider itself keeps to its range...
    f.Frame({MoveSlider("speed", 0.0f)});
    EXPECT_GT(f.game().scene().time().timeScale, 0.0f);
    // ...and a slider whose range reaches 0 still never stops the game.
    f.um().sliderSpeed->SetRange(0.0f, 20.0f);
    f.Frame({MoveSlider("speed", 0.0f)});
    // Position 0 is raised to 5, and 5 / 10 gives 0.5. The raised position is also recorded and
    // put back on the slider, so all three agree.
    EXPECT_FLOAT_EQ(f.game().scene().time().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(f.gm().playerData.speedSliderPosition, 5.0f);
    EXPECT_FLOAT_EQ(f.um().sliderSpeed->value(), 5.0f) << "the slider shows the speed in use";
    const double before = f.game().scene().time().time;
    f.Frames(10);
    EXPECT_GT(f.game().scene().time().time, before);
}

// --- Graphics quality ------------------------------------------------------------------------

Color QualityButtonColour(UiManager& um, std::size_t index) {
    GameObject& button = um.QualityButtonPanel->child(index);
    const Image* image = button.GetComponent<Image>();
    // An ASSERT cannot be used in a function that returns a value, so a missing image is reported
    // here and the clear colour is returned instead of reading through null.
    EXPECT_NE(image, nullptr) << "quality button " << index << " has no image";
    return image ? image->color() : Color::Clear();
}

TEST_F(MenuTest, QualityButtonsShowTheChosenLevel) {
    f.Boot();
    ASSERT_TRUE(f.um().QualityButtonPanel);
    ASSERT_GE(f.um().QualityButtonPanel->childCount(), 3u);
    ASSERT_GE(f.um().buttonColorsForGfx.size(), 2u);
    // If the two colours were equal, the checks below could not tell the chosen button from the
    // others.
    ASSERT_NE(f.um().buttonColorsForGfx[0], f.um().buttonColorsForGfx[1]);
    // The order makes each call change the level set by the one before, so a call that did nothing
    // would show.
    for (int quality : {2, 0, 1}) {
        f.Frame({Call("SetQuality", {std::to_string(quality)})});
        EXPECT_EQ(f.platform().display().qualityLevel(), quality);
        EXPECT_EQ(f.gm().playerData.visualQuality, quality);
        for (std::size_t button = 0; button < 3; ++button) {
            const bool chosen = static_cast<int>(button) == quality;
            // Colour 1 marks the chosen button and colour 0 the rest. All three buttons are
            // checked, so the previous choice must lose its mark too.
            EXPECT_EQ(QualityButtonColour(f.um(), button),
                      f.um().buttonColorsForGfx[chosen ? 1 : 0])
                << "quality " << quality << ", button " << button;
        }
    }
}

TEST_F(MenuTest, QualityOutsideTheLevelsIsBroughtToTheNearest) {
    f.Boot();
    f.um().SetQuality(9);
    // The levels run from 0 to 2, so 9 becomes 2 and, further down, -3 becomes 0. The corrected
    // number is what gets recorded and shown.
    EXPECT_EQ(f.platform().display().qualityLevel(), 2);
    EXPECT_EQ(f.gm().playerData.visualQuality, 2);
    EXPECT_EQ(QualityButtonColour(f.um(), 2), f.um().buttonColorsForGfx[1]);
    f.um().SetQuality(-3);
    EXPECT_EQ(f.gm().playerData.visualQuality, 0);
    EXPECT_EQ(QualityButtonColour(f.um(), 0), f.um().buttonColorsForGfx[1]);
    EXPECT_EQ(QualityButtonColour(f.um(), 2), f.um().buttonColorsForGfx[0]);
}

TEST_F(MenuTest, StoredQualityIsAppliedAtStartUp) {
    PlayerData progress;
    progress.coins = 3;
    progress.visualQuality = 0;
    GameOptions options;
    options.progress = progress;
    // Progress has to be there when a game is built, so this test makes its own and leaves the
    // shared fixture unbooted.
    GameFixture stored(OneLevel(), std::move(options));
    stored.Boot();
    EXPECT_EQ(stored.platform().display().qualityLevel(), 0);
    EXPECT_EQ(QualityButtonColour(stored.um(), 0), stored.um().buttonColorsForGfx[1]);
    EXPECT_EQ(QualityButtonColour(stored.um(), 1), stored.um().buttonColorsForGfx[0]);
}

// --- Touch controls --------------------------------------------------------------------------

TEST_F(MenuTest, WithoutAGamepadMenusHideTheTouchControlsWhileOpen) {
    f.StartPlay();
    // Menus hide the touch controls only when no gamepad is in use, so both starting conditions
    // are checked first.
    ASSERT_FALSE(f.gm().gamepadController);
    ASSERT_TRUE(f.um().touchControls->activeSelf());
    f.Frame({Call("ShowMenu", {"2"})});
    EXPECT_FALSE(f.um().touchControls->activeSelf());
    f.Frame({Call("ShowMenu", {"2"})});
    EXPECT_TRUE(f.um().touchControls->activeSelf());
}

TEST(MenuGamepadTest, WithAGamepadMenusLeaveTheTouchControlsAsTheyAre) {
    GameFixture f(OneLevel(), AndroidOptions());
    sim::Command gamepad;
    gamepad.kind = sim::CommandKind::Gamepads;
    gamepad.gamepads = 1;
    f.Boot();
    f.Frame({gamepad});
    f.StartPlay();
    f.Seconds(2.5f);  // the Android gamepad check has run in play
    ASSERT_TRUE(f.gm().gamepadController);
    // Both states are needed: starting shown proves that opening a menu does not hide the
    // controls, and starting hidden proves that closing one does not bring them back.
    for (bool shown : {false, true}) {
        f.um().touchControls->SetActive(shown);
        f.Frame({Call("ShowMenu", {"2"})});
        EXPECT_EQ(f.um().touchControls->activeSelf(), shown);
        f.Frame({Call("CloseMenus", {"true"})});
        EXPECT_EQ(f.um().touchControls->activeSelf(), shown);
    }
}

// --- Quitting and loading --------------------------------------------------------------------

TEST_F(MenuTest, QuitSavesThenEndsTwoSecondsOfGameTimeLater) {
    f.StartPlay();
    f.Frame({MoveSlider("speed", 20.0f)});  // the delay counts game time
    // Changed only in memory, so finding 3 in the file proves that quitting wrote it.
    f.gm().playerData.volumeSliderPosition = 3.0f;
    EXPECT_FALSE(f.um().closingNote->activeInHierarchy());
    f.Frame({Call("QuitToDesktop")});
    EXPECT_TRUE(f.um().closingNote->activeInHierarchy()) << "the press shows at once";
    // Read before any of the delay has passed: the save happens with the press, not at the end.
    const auto stored = f.ReadProgress();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->volumeSliderPosition, 3.0f);
    // Seconds counts real time, and at double speed 0.9 s is 1.8 s of game time, short of the
    // two-second delay. The next 0.2 s brings it to 2.2 and past the end.
    f.Seconds(0.9f);
    EXPECT_FALSE(f.game().quitRequested());
    f.Seconds(0.2f);
    EXPECT_TRUE(f.game().quitRequested());
}

TEST(MenuLoadTest, LoadLevelNumberLoadsThatLevelAndClosesTheMenus) {
    GameFixture f({LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel)});
    f.StartPlay();
    // A menu is opened first so that the load has something to close; the default in-game menu
    // must then be back.
    f.Frame({Call("ShowMenu", {"3"})});
    // The number is zero-based, so "1" is the second of the two levels.
    f.Frame({Call("LoadLevelNumber", {"1"})});
    EXPECT_EQ(f.gm().curLevelNum, 1);
    EXPECT_EQ(MenusShowing(f.um()), std::vector<int>{UiManager::kInGameMenu});
    EXPECT_FALSE(f.gm().menuOpen);
}

}  // namespace
}  // namespace nw::test
