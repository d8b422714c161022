// Erasing progress through the real game: the five-second countdown, cancelling it by a
// second press or by another menu, presses ignored within 0.25 s, the toggle's states, and the
// full erase that keeps coins and settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "platform/core/Animator.h"
#include "platform/core/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/TextLabel.h"

namespace nw::test {
namespace {

sim::Command Call(std::string operation, std::vector<std::string> args = {}) {
    sim::Command command;
    command.kind = sim::CommandKind::Call;
    command.operation = std::move(operation);
    command.args = std::move(args);
    return command;
}

// A player well into the game: two levels won, the second mirrored pass under way.
PlayerData Progress() {
    PlayerData record;
    record.coins = 7;
    record.volumeSliderPosition = 3.0f;
    record.speedSliderPosition = 10.0f;
    record.visualQuality = 2;
    record.muteMusic = true;
    record.gameCompleted = true;
    record.flipX = true;
    record.levelPack = 2;
    record.currentLevel = 1;
    (*record.levelInfo)[0] = LevelInfo{true, 4, 80.0f, true, 9.5f};
    (*record.levelInfo)[1] = LevelInfo{true, 2, 100.0f, false, 0.0f};
    return record;
}

class EraseTest : public ::testing::Test {
  protected:
    EraseTest() : f(Levels(), Options()) {}

    static std::vector<LevelData> Levels() {
        return {LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel),
                LevelFromSource(kSmallLevel)};
    }
    static GameOptions Options() {
        GameOptions options;
        options.progress = Progress();
        return options;
    }

    void SetUp() override {
        f.Boot();
        f.Seconds(1.0f);
        f.Frame({Call("ShowMenu", {"2"})});  // the settings menu, with the erase button
    }

    bool EraseWordShowing() {
        return f.scene()
            .menu(UiManager::kSettingsMenu)
            .Find("EraseButton/EraseWord")
            ->GetComponent<TextLabel>()
            ->isActiveAndEnabled();
    }
    // Presses the erase button and returns that frame's beeps.
    int Press() { return Beeps(f.Frame({Call("StartEraseTimer")})); }
    // Runs for `seconds` and counts the beeps.
    int RunBeeping(float seconds) {
        int beeps = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            beeps += Beeps(f.Frame());
        }
        return beeps;
    }
    static int Beeps(const FrameRecord& record) {
        return static_cast<int>(std::count(record.sounds.begin(), record.sounds.end(), "beep"));
    }

    std::string ButtonLabel() { return f.ed().eraseButtonTMP->text(); }
    bool DigitsShowing() { return f.ed().eraseCountdownTMP->enabled(); }
    std::string Digits() { return f.ed().eraseCountdownTMP->text(); }

    // Nothing of the starting progress is gone, in memory or on disk.
    void ExpectProgressKept() {
        EXPECT_EQ((*f.gm().playerData.levelInfo)[0].bestTime, 9.5f);
        EXPECT_TRUE(f.gm().playerData.gameCompleted);
        EXPECT_EQ(f.gm().playerData.currentLevel, 1);
        const std::optional<PlayerData> saved = f.ReadProgress();
        ASSERT_TRUE(saved);
        EXPECT_TRUE((*saved->levelInfo)[0].done);
        EXPECT_TRUE(saved->flipX);
    }

    GameFixture f;
};

TEST_F(EraseTest, ASecondPressCancelsTheCountdown) {
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(ButtonLabel(), "X");
    EXPECT_TRUE(DigitsShowing());
    EXPECT_EQ(Digits(), "5");
    EXPECT_EQ(RunBeeping(3.5f), 3);
    EXPECT_EQ(Digits(), "2");

    EXPECT_EQ(Press(), 0);
    EXPECT_EQ(ButtonLabel(), " ");
    EXPECT_FALSE(DigitsShowing());
    EXPECT_FALSE(f.ed().eraseCountdown.Running());
    EXPECT_EQ(RunBeeping(4.0f), 0);
    ExpectProgressKept();
    EXPECT_FALSE(f.ed().toggle) << "cancelled by a press: the next press starts again";

    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(ButtonLabel(), "X");
}

TEST_F(EraseTest, APressWithinAQuarterSecondIsIgnored) {
    EXPECT_EQ(Press(), 1);
    f.Seconds(0.1f);
    EXPECT_TRUE(f.ed().takeInput);
    EXPECT_EQ(Press(), 0);
    EXPECT_TRUE(f.ed().eraseCountdown.Running()) << "the second press was ignored";
    EXPECT_EQ(ButtonLabel(), "X");
    f.Seconds(0.2f);
    EXPECT_FALSE(f.ed().takeInput);
    EXPECT_TRUE(f.ed().toggle);
    RunBeeping(5.0f);
    EXPECT_EQ(ButtonLabel(), "RESET");
    EXPECT_FALSE(f.gm().playerData.gameCompleted);
}

TEST_F(EraseTest, OpeningAnotherMenuStopsTheCountdown) {
    Press();
    f.Seconds(2.0f);
    f.Frame({Call("ShowMenu", {"3"})});
    EXPECT_FALSE(f.ed().eraseCountdown.Running());
    EXPECT_FALSE(DigitsShowing());
    EXPECT_EQ(ButtonLabel(), " ");
    EXPECT_EQ(RunBeeping(5.0f), 0);
    ExpectProgressKept();

    // Cancelled by the menus, the toggle stays on "cancel": one press only clears the label,
    // the next one starts a new countdown.
    EXPECT_TRUE(f.ed().toggle);
    EXPECT_EQ(Press(), 0);
    EXPECT_FALSE(f.ed().eraseCountdown.Running());
    f.Seconds(0.3f);
    EXPECT_EQ(Press(), 1);
    EXPECT_TRUE(f.ed().eraseCountdown.Running());
}

TEST_F(EraseTest, ClosingTheMenuByShowingItAgainLetsTheCountdownRunOn) {
    Press();
    f.Seconds(1.0f);
    f.Frame({Call("ShowMenu", {"2"})});  // toggles the menu off without closing the menus
    EXPECT_TRUE(f.ed().eraseCountdown.Running());
    RunBeeping(4.2f);
    EXPECT_FALSE(f.gm().playerData.gameCompleted);
    EXPECT_EQ(ButtonLabel(), "RESET");
}

TEST_F(EraseTest, TheFullCountdownErasesProgressButKeepsCoinsAndSettings) {
    ASSERT_EQ(f.gm().curLevelNum, 1);
    int beeps = Press();
    beeps += RunBeeping(4.9f);
    EXPECT_EQ(beeps, 5);
    EXPECT_FALSE(EraseWordShowing()) << "the countdown's X stands alone";
    EXPECT_EQ(Digits(), "1") << "0 is never shown";
    ExpectProgressKept();

    beeps = RunBeeping(0.2f);
    EXPECT_EQ(beeps, 0);
    const PlayerData& record = f.gm().playerData;
    EXPECT_EQ(*record.levelInfo, std::vector<LevelInfo>(64));
    EXPECT_FALSE(record.gameCompleted);
    EXPECT_FALSE(record.flipX);
    EXPECT_EQ(record.currentLevel, 0);
    EXPECT_EQ(record.levelPack, 0);
    EXPECT_EQ(f.gm().curLevelNum, 0);
    // Coins and settings stay.
    EXPECT_EQ(f.gm().Coins(), 7);
    EXPECT_EQ(record.coins, 7);
    EXPECT_EQ(record.volumeSliderPosition, 3.0f);
    EXPECT_EQ(record.visualQuality, 2);
    EXPECT_TRUE(record.muteMusic);

    const std::optional<PlayerData> saved = f.ReadProgress();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved->levelInfo, std::vector<LevelInfo>(64));
    EXPECT_EQ(saved->coins, 7);
    EXPECT_FALSE(saved->gameCompleted);

    // The title screen on level 1, the board no longer mirrored, only level 1 open.
    EXPECT_FALSE(f.gm().inGame);
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kTitleMenu));
    EXPECT_EQ(f.gm().levelTMP->text(), "1");
    EXPECT_EQ(f.gm().levelData.fileName, "01");
    EXPECT_EQ(ButtonLabel(), "RESET");
    EXPECT_FALSE(DigitsShowing());
    // As at start-up, the title shows no play HUD: no timer, no egg icons, no try counter.
    EXPECT_FALSE(f.gm().gameHandle->activeInHierarchy());
    EXPECT_FALSE(f.gm().triesTMP->isActiveAndEnabled());
    GameObject& panel = *f.gm().levelButtonHandle;
    ASSERT_EQ(panel.childCount(), 6u + 3u) << "the old buttons are gone at the end of the frame";
    EXPECT_TRUE(panel.child(6).GetComponent<Button>()->interactable());
    EXPECT_FALSE(panel.child(7).GetComponent<Button>()->interactable());
    EXPECT_FALSE(panel.child(8).GetComponent<Button>()->interactable());

    // After an erase a press only clears the label; the one after starts a new countdown.
    EXPECT_EQ(Press(), 0);
    EXPECT_EQ(ButtonLabel(), " ");
    f.Frame({Call("ShowMenu", {"2"})});
    f.Frame();
    EXPECT_TRUE(EraseWordShowing()) << "a blank label gives way to the word";
    EXPECT_FALSE(f.ed().eraseCountdown.Running());
    f.Seconds(0.3f);
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(ButtonLabel(), "X");
}

// The crown of a finished game goes with it: after the erase no unlimited seeds, no crown on the
// bird or the HUD, no crown button.
TEST(Erase, TakesOffTheCrownOfTheFinishedGame) {
    GameFixture f({LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel)},
                  {.progress = Progress()});
    f.StartPlay();
    f.Press(Action::B);
    ASSERT_TRUE(f.gm().infiniteSeeds);
    f.Frame({Call("ShowMenu", {"2"})});
    f.Frame({Call("StartEraseTimer")});
    f.Seconds(5.2f);
    ASSERT_FALSE(f.gm().playerData.gameCompleted) << "the erase has happened";
    EXPECT_FALSE(f.gm().infiniteSeeds);
    EXPECT_FALSE(f.gm().uiCrownImage->enabled());
    EXPECT_FALSE(f.pc().accessAnimator->GetBool("crown"));
    EXPECT_FALSE(f.um().xButton->activeSelf());
    f.StartPlay();
    EXPECT_EQ(f.pc().seeds, 0);
    EXPECT_EQ(f.gm().seedsTMP->text(), "0");
}

}  // namespace
}  // namespace nw::test
