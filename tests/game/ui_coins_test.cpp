// Coins: what every try that is not won costs, the gate at zero, and the rewarded video.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/BoardKit.h"
#include "platform/core/EventSystem.h"
#include "platform/core/TextLabel.h"
#include "progress/ProgressStore.h"

namespace nw::test {
namespace {

TEST(Coins, ThreeDeathsSpendANewPlayersCoinsAndTheThirdResetStopsTheBird) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.StartPlay();
    for (int death = 1; death <= 3; ++death) {
        for (int i = 0; i < 30 && !f.gm().playing; ++i) {
            f.Frame();  // the try after the last death begins 0.2 s after its reset
        }
        f.Hop(Action::Up);  // into the water
        ASSERT_TRUE(f.pc().playerDead);
        f.Seconds(1.6f);
        EXPECT_EQ(f.gm().Coins(), 3 - death);
        EXPECT_EQ(f.ReadProgress()->coins, 3 - death) << "every change is saved";
        EXPECT_EQ(f.um().MenuShowing(UiManager::kOutOfCoinsMenu), death == 3);
    }
    EXPECT_TRUE(f.um().hand->activeSelf());
    f.um().CloseMenus(true);
    f.Seconds(0.5f);
    f.Hop(Action::Right);
    EXPECT_EQ(f.pc().x, 2) << "no input at 0 coins";
    f.Press(Action::Start);
    EXPECT_FALSE(f.um().MenuShowing(UiManager::kSettingsMenu));
}

TEST(Coins, ADeathAtZeroStillSavesZeroAndShowsIt) {
    PlayerData broke;
    broke.coins = 0;
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = broke});
    f.StartPlay();
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kOutOfCoinsMenu));
    const auto before = std::filesystem::last_write_time(f.SavePath());
    f.gm().PlayerDead();
    EXPECT_EQ(f.gm().Coins(), 0);
    EXPECT_EQ(f.gm().coinTMP->text(), "0");
    EXPECT_GE(std::filesystem::last_write_time(f.SavePath()), before);
    EXPECT_EQ(f.ReadProgress()->coins, 0);
}

// The last coin spent: the out-of-coins menu opens and no try runs, however long the player
// waits with the board in front of them: no timer, no try counted or saved, no time-out. The
// keys close the menu and then find the video button focused under a note that says why, so one
// press of A plays the video, and a finished video starts the try that waited.
TEST(Coins, AtZeroCoinsNoTryRunsAndTheVideoIsOnePressAway) {
    PlayerData last;
    last.coins = 1;
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = last});
    f.StartPlay();
    const int triesBefore = f.gm().tries;
    f.Press(Action::A);  // the restart spends the last coin
    ASSERT_EQ(f.gm().Coins(), 0);
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kOutOfCoinsMenu));
    f.Press(Action::B);  // the menu's Close, by key
    EXPECT_FALSE(f.um().MenuShowing(UiManager::kOutOfCoinsMenu));
    const int savedTries = (*f.ReadProgress()->levelInfo)[0].tries;

    f.Seconds(40.0f);  // longer than a try's time
    EXPECT_FALSE(f.gm().timing);
    EXPECT_FLOAT_EQ(f.gm().timerTime, 0.0f);
    EXPECT_FALSE(f.gm().playing);
    EXPECT_EQ(f.gm().tries, triesBefore) << "the try that cannot run is not counted";
    EXPECT_EQ((*f.ReadProgress()->levelInfo)[0].tries, savedTries);
    EXPECT_FALSE(f.um().MenuShowing(UiManager::kOutOfCoinsMenu)) << "no time-out reopened it";
    const auto dump = nlohmann::json::parse(f.Dump());
    EXPECT_EQ(dump["ui"]["noCoinsNote"], true);
    EXPECT_EQ(dump["ui"]["touchControls"], false);
    EXPECT_FALSE(f.scene().menu(UiManager::kInGameMenu).Find("RestartHint")->activeSelf())
        << "no restart is offered that cannot happen";
    EXPECT_EQ(f.game().ui().FocusedControl(), f.um().rewardedAds.get());

    f.Press(Action::A);  // plays the video
    EXPECT_EQ(f.gm().Coins(), 0);
    sim::Command finished;
    finished.kind = sim::CommandKind::Ad;
    finished.result = ShowResult::Finished;
    f.Frame({finished});
    EXPECT_EQ(f.gm().Coins(), 3);
    f.Seconds(0.3f);
    EXPECT_TRUE(f.gm().playing);
    EXPECT_TRUE(f.gm().timing);
    EXPECT_EQ(f.gm().tries, triesBefore + 1) << "the try that waited begins";
    EXPECT_EQ(nlohmann::json::parse(f.Dump())["ui"]["noCoinsNote"], false);
    f.Hop(Action::Right);
    EXPECT_EQ(f.pc().x, 3) << "the bird takes input again";
}

// A spent coin shows on the counter as a "-1" that rises and fades; a change up shows none.
TEST(Coins, ASpentCoinPopsAMinusOneBesideTheCount) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.StartPlay();
    const TextLabel& spent = *f.gm().coinSpentTMP;
    EXPECT_FALSE(spent.isActiveAndEnabled());
    f.Press(Action::A);
    EXPECT_EQ(f.gm().Coins(), 2);
    EXPECT_TRUE(spent.isActiveAndEnabled());
    EXPECT_EQ(spent.text(), "-1");
    f.Seconds(0.5f);
    EXPECT_GT(spent.gameObject().localPosition().y, 5.0f) << "it rises";
    EXPECT_LT(spent.faceColor().a, 255) << "and fades";
    f.Seconds(0.7f);
    EXPECT_FALSE(spent.isActiveAndEnabled());
    f.gm().SetCoins(5);
    EXPECT_FALSE(spent.isActiveAndEnabled());
}

TEST(Coins, AWinCostsNothing) {
    GameFixture f(
        {BoardLevel({{4, "~ S \" N ~ ~ ~ ~ ~ ~"}}, "egg x=2 y=4"), LevelFromSource(kSmallLevel)});
    f.StartPlay();
    f.Hop(Action::Right);
    f.Hop(Action::Right);
    f.Seconds(1.6f);
    EXPECT_EQ(f.gm().curLevelNum, 1);
    EXPECT_EQ(f.gm().Coins(), 3);
}

TEST(RewardedVideo, TheSimsAdCommandPaysForAFinishedVideoOnly) {
    PlayerData broke;
    broke.coins = 0;
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = broke});
    f.StartPlay();
    sim::Command show;
    show.kind = sim::CommandKind::Call;
    show.operation = "ShowRewardedVideo";
    f.Frame({show});
    EXPECT_FALSE(f.gm().timing) << "the try timer stops while a video shows";
    sim::Command skipped;
    skipped.kind = sim::CommandKind::Ad;
    skipped.result = ShowResult::Skipped;
    f.Frame({skipped});
    EXPECT_EQ(f.gm().Coins(), 0);
    EXPECT_TRUE(f.gm().timing);
    f.Frame({show});
    sim::Command finished;
    finished.kind = sim::CommandKind::Ad;
    finished.result = ShowResult::Finished;
    f.Frame({finished});
    EXPECT_EQ(f.gm().Coins(), 3);
    EXPECT_EQ(f.ReadProgress()->coins, 3);
    EXPECT_FALSE(f.um().hand->activeSelf());
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kOutOfCoinsMenu))
        << "open until the player closes it";
    f.um().CloseMenus(true);
    f.Frame();
    f.Hop(Action::Right);
    EXPECT_EQ(f.pc().x, 3) << "input is back";
}

// A video watched near the top of the count stops at the highest count the progress file
// keeps, so the next start-up finds nothing to repair.
TEST(RewardedVideo, CoinsStopAtTheCeilingOfTheProgressFile) {
    PlayerData rich;
    rich.coins = ProgressStore::kCountCeiling - 1;
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = rich});
    f.StartPlay();
    sim::Command finished;
    finished.kind = sim::CommandKind::Ad;
    finished.result = ShowResult::Finished;
    f.Frame({finished});
    EXPECT_EQ(f.gm().Coins(), ProgressStore::kCountCeiling);
    EXPECT_EQ(f.ReadProgress()->coins, ProgressStore::kCountCeiling);
    EXPECT_EQ(f.gm().coinTMP->text(), std::to_string(ProgressStore::kCountCeiling));
}

}  // namespace
}  // namespace nw::test
