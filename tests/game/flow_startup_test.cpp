// Start-up, the title screen and the start of play, through the real game.

#include <gtest/gtest.h>

#include <cmath>

#include "game/BoardKit.h"
#include "platform/core/Slider.h"
#include "platform/core/Toggle.h"

namespace nw::test {
namespace {

// Drives the game through a GameFixture built from a list of levels and, where a test needs them,
// stored progress, extra level files or the Android flag. A test then runs frames with Boot,
// Frame, Frames, Seconds or StartPlay and reads the managers, labels and log lines that result.
// The order of calls matters: StartGame is refused until the title screen's input hold is over, so
// tests that call it directly first wait. Waits are counted in frames of 1/60 s, so 40 frames are
// about 0.67 s.
TEST(StartUp, ANewPlayerBootsToTheTitleScreenOnTheCurrentLevel) {
    GameFixture f({LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel)});
    f.Boot();
    EXPECT_FALSE(f.gm().inGame);
    EXPECT_FALSE(f.gm().playing);
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kTitleMenu));
    EXPECT_FALSE(f.gm().menuOpen)
        << "the title menu is the title screen's default, not an open menu";
    EXPECT_EQ(f.gm().Coins(), 3);
    // Files are named from 01 while curLevelNum counts from 0, so index 0 is the file "01".
    EXPECT_EQ(f.gm().levelFileNames, (std::vector<std::string>{"01", "02"}));
    EXPECT_EQ(f.Tag(2, 4), "Start") << "the current level's board is built under the title";
    // Booting alone has to leave a readable progress record. The assertion stops the test before
    // the next line dereferences an empty result.
    ASSERT_TRUE(f.ReadProgress());
    EXPECT_EQ(f.ReadProgress()->coins, 3);
    EXPECT_FALSE(f.ed().readyForInput) << "the input hold of the title screen";
}

TEST(StartUp, AppliesTheStoredSettingsBeforeTheTitleScreen) {
    PlayerData stored;
    stored.muteMusic = true;
    // Slider positions are tenths: speed 5 becomes a time scale of 5 / 10 = 0.5, and volume 10
    // becomes 10 / 10 = 1.0.
    stored.speedSliderPosition = 5;
    stored.volumeSliderPosition = 10;
    stored.visualQuality = 2;
    stored.coins = 7;
    stored.currentLevel = 1;
    GameFixture f({LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel)},
                  {.progress = stored});
    f.Boot();
    EXPECT_TRUE(f.gm().gameMusic->mute());
    // The toggle shows whether music plays, so it is the opposite of the stored mute flag.
    EXPECT_FALSE(f.um().musicToggle->isOn());
    EXPECT_TRUE(f.gm().playerData.muteMusic) << "setting the toggle at start-up changes nothing";
    EXPECT_FLOAT_EQ(f.scene().speedSlider().value(), 5.0f);
    EXPECT_FLOAT_EQ(f.game().scene().time().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(f.gm().boomBox->volume(), 1.0f);
    EXPECT_FLOAT_EQ(f.gm().gameMusic->volume(), 1.0f) << "volume 10 on the title screen";
    EXPECT_EQ(f.platform().display().qualityLevel(), 2);
    EXPECT_EQ(f.gm().Coins(), 7);
    EXPECT_EQ(f.gm().curLevelNum, 1);
}

TEST(StartUp, AStoredLevelPastTheCatalogueFallsBackToTheFirstWithOneLogLine) {
    PlayerData stored;
    // Two levels give the valid indexes 0 and 1, so 9 is out of range.
    stored.currentLevel = 9;
    stored.coins = 3;
    GameFixture f({LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel)},
                  {.progress = stored});
    // The fallback happens during the first frame, so the test keeps that frame's record to read
    // its log.
    const FrameRecord& first = f.Frame();
    EXPECT_EQ(f.gm().curLevelNum, 0);
    EXPECT_EQ(f.Tag(2, 4), "Start");
    ASSERT_EQ(first.log.size(), 1u);
    EXPECT_NE(first.log[0].find("current level 9"), std::string::npos) << first.log[0];
}

TEST(StartUp, AnEmptyCatalogueSaysSoOnTheTitleScreenAndPlayCannotStart) {
    GameFixture f({});
    f.Boot();
    ASSERT_TRUE(f.gm().statusTMP->isActiveAndEnabled());
    EXPECT_NE(f.gm().statusTMP->text().find("No levels were found"), std::string::npos);
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kTitleMenu));
    // Waiting past the half-second input hold makes sure that the refusal below comes from the
    // empty catalogue and not from the hold.
    f.Frames(40);
    f.gm().StartGame();
    // Another half second would reveal a start that took effect late.
    f.Frames(30);
    EXPECT_FALSE(f.gm().inGame);
}

TEST(StartUp, AStoredLevelThatCannotBeLoadedFallsBackToTheFirstThatCanWithOneLogLine) {
    PlayerData stored;
    stored.currentLevel = 1;
    stored.coins = 3;
    GameOptions options{.progress = stored};
    // With the fixture's own level as 01, the catalogue is good, unreadable, good. The stored
    // index 1 means 02, and the fallback must go to index 0, not on to 03.
    options.extraFiles = {
        {"02.dat", Bytes("garbage, not a stored stream")},
        {"03.dat", WriteLevel(LevelFromSource(kSmallLevel), settings::kNrbfLibraryName)}};
    GameFixture f({LevelFromSource(kSmallLevel)}, options);
    const FrameRecord& first = f.Frame();
    EXPECT_EQ(f.gm().curLevelNum, 0);
    EXPECT_EQ(f.gm().levelData.fileName, "01");
    EXPECT_EQ(f.gm().levelTMP->text(), "1");
    EXPECT_EQ(f.Tag(2, 4), "Start");
    ASSERT_EQ(first.log.size(), 1u);
    EXPECT_NE(first.log[0].find("'02'"), std::string::npos) << first.log[0];
    // The fallback level must be playable, not just drawn under the title.
    f.StartPlay();
    EXPECT_TRUE(f.gm().inGame);
}

TEST(StartUp, WithNoLevelThatLoadsTheTitleSaysSoAndPlayCannotStart) {
    GameOptions options;
    // The catalogue has an entry here, but it does not load, so the title's message differs from
    // the one for an empty catalogue.
    options.extraFiles = {{"01.dat", Bytes("garbage, not a stored stream")}};
    GameFixture f({}, options);
    f.Boot();
    ASSERT_TRUE(f.gm().statusTMP->isActiveAndEnabled());
    EXPECT_NE(f.gm().statusTMP->text().find("could be loaded"), std::string::npos)
        << f.gm().statusTMP->text();
    f.Frames(40);
    f.gm().StartGame();
    f.Frames(30);
    EXPECT_FALSE(f.gm().inGame);
    // A refused start must neither run the timer nor cost a coin.
    EXPECT_FALSE(f.gm().timing);
    EXPECT_EQ(f.gm().Coins(), 3);
}

TEST(TitleScreen, TheCameraTurnsFrom315AtFiveDegreesASecondOfGameTimeAndWrapsToExactly360) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.Boot();
    const auto yaw = [&] { return f.gm().camHandle->localEulerAngles().y; };
    EXPECT_NEAR(yaw(), 315.0f - 5.0f / 60.0f, 1e-3f)
        << "the first turn happens as the routine starts";
    f.Seconds(10.0f);
    // Ten seconds are 600 frames, and the turn during Boot makes 601 steps of 5/60 degree: 315 -
    // 50.083 = 264.917.
    EXPECT_NEAR(yaw(), 315.0f - 5.0f * (601.0f / 60.0f), 1e-2f);
    EXPECT_FLOAT_EQ(f.gm().camHandle->localEulerAngles().x, -45.0f);
    // Run up to the wrap: the step that would go below 0 lands on exactly 360.
    bool wrapped = false;
    // About 265 degrees are left, which takes 53 s at 5 degrees a second. The limit of 70 s leaves
    // room and still ends the loop if the wrap never comes.
    for (int i = 0; i < 60 * 70 && !wrapped; ++i) {
        const float before = yaw();
        f.Frame();
        // The yaw falls from frame to frame, so a rise can only be the wrap.
        if (yaw() > before) {
            wrapped = true;
            EXPECT_EQ(yaw(), 360.0f);
        }
        ASSERT_GE(yaw(), 0.0f);
    }
    EXPECT_TRUE(wrapped);
}

TEST(TitleScreen, StartIsRefusedDuringTheHalfSecondInputHoldAndAcceptedAfter) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.Boot();
    f.Frames(28);  // frames 1-28: under 0.5 s of game time since the title screen
    f.gm().StartGame();
    EXPECT_FALSE(f.gm().inGame);
    // Three more frames carry the clock past frame 30, where half a second is complete.
    f.Frames(3);
    f.gm().StartGame();
    EXPECT_TRUE(f.gm().inGame);
    EXPECT_FLOAT_EQ(f.gm().gameMusic->pitch(), 0.45f);
    // Slider position 5 gives 0.5, and play scales that by 0.05 to 0.025.
    EXPECT_FLOAT_EQ(f.gm().gameMusic->volume(), 0.5f * 0.05f)
        << "volume 5: a twentieth of the title level";
    EXPECT_TRUE(f.gm().gameHandle->activeSelf());
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kInGameMenu));
}

TEST(TitleScreen, AtHalfSpeedTheCameraTurnsTwoAndAHalfDegreesARealSecond) {
    PlayerData stored;
    stored.speedSliderPosition = 5;
    stored.coins = 3;
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = stored});
    f.Boot();
    const float start = f.gm().camHandle->localEulerAngles().y;
    f.Frames(120);  // two real seconds
    // At time scale 0.5, two real seconds are one second of game time, which is 5 degrees.
    // Measuring from the yaw after Boot leaves the first turn out of the sum.
    EXPECT_NEAR(start - f.gm().camHandle->localEulerAngles().y, 5.0f, 0.01f);
}

TEST(GamepadCheck, OnlyOnAndroidAndOnlyInPlayItHidesTouchControlsAndSilencesHaptics) {
    GameFixture desktop({LevelFromSource(kSmallLevel)});
    desktop.StartPlay();
    desktop.platform().input().SetGamepadsFrom(desktop.game().nextFrame(), 1);
    // Three seconds is longer than the 2.1 s that is enough on Android below, so the unchanged
    // flag is not just a short wait.
    desktop.Seconds(3.0f);
    EXPECT_FALSE(desktop.gm().gamepadController) << "no gamepad check off Android";

    GameFixture android({LevelFromSource(kSmallLevel)}, {.android = true});
    android.Boot();
    android.platform().input().SetGamepadsFrom(1, 1);
    android.Seconds(2.5f);
    EXPECT_FALSE(android.gm().gamepadController) << "the title screen is never changed by it";
    android.StartPlay();
    android.Seconds(2.1f);
    EXPECT_TRUE(android.gm().gamepadController);
    EXPECT_FALSE(android.um().touchControls->activeSelf());
    EXPECT_FALSE(android.platform().haptics().enabled());
    // Removing the gamepad must undo both effects: the touch controls return and haptics are
    // enabled again.
    android.platform().input().SetGamepadsFrom(android.game().nextFrame(), 0);
    android.Seconds(2.1f);
    EXPECT_FALSE(android.gm().gamepadController);
    EXPECT_TRUE(android.um().touchControls->activeSelf());
    EXPECT_TRUE(android.platform().haptics().enabled());
    EXPECT_EQ(android.game().scene().time().targetFrameRate, 60);
}

TEST(CloudCheck, AFailedDependencyCheckWritesOneLogLineAndChangesNothingElse) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    // The status has to be set before the first frame, because the check's log line is expected in
    // that frame.
    f.platform().cloud().SetStatus(DependencyStatus::UnavailableMissing);
    const FrameRecord& first = f.Frame();
    ASSERT_EQ(first.log.size(), 1u);
    EXPECT_NE(first.log[0].find("UnavailableMissing"), std::string::npos) << first.log[0];
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kTitleMenu));
}

TEST(Music, TheToggleFlipsTheMuteAndKeepsItInTheRecord) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.Boot();
    EXPECT_FALSE(f.gm().gameMusic->mute());
    f.scene().musicToggle().SetIsOn(false);
    EXPECT_TRUE(f.gm().gameMusic->mute());
    EXPECT_TRUE(f.gm().playerData.muteMusic);
    // ToggleMusic inverts the current state, so after the control has muted the music this call
    // unmutes it.
    f.gm().ToggleMusic();
    EXPECT_FALSE(f.gm().playerData.muteMusic);
}

}  // namespace
}  // namespace nw::test
