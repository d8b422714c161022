// Coins: what every try that is not won costs, the gate at zero, and the rewarded video.

#include <gtest/gtest.h>

#include "game/BoardKit.h"
#include "platform/core/EventSystem.h"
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
