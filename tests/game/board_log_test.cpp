// Logs in the real game: the fall and its refusals, the walkway tags, eggs crushed when the
// log lands, the wobble without a seed, input held during the fall, and the reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/BoardKit.h"

namespace nw::test {
namespace {

using enum Action;

// The bird on the start tile at (1, 4) facing a log of height 2 at (2, 4); then `path`, the
// symbols of (3, 4) and (4, 4).
LevelData LogRow(const std::string& path, std::string_view extra = {}) {
    return BoardLevel({{4, "~ S 2 " + path + " ~ ~ ~ ~ ~"}}, extra);
}

TEST(LogFall, BumpedEastWithASeedItLiesAcrossTheNextTiles) {
    GameFixture f({LogRow("\" ~")});
    f.StartPlay();
    f.pc().seeds = 3;
    Recorded sounds(f);
    sounds.Press(Right);
    LogBehaviour& log = LogComponent(f, 0);
    EXPECT_TRUE(log.fallen);
    EXPECT_EQ(f.Tag(2, 4), "Rock");
    EXPECT_EQ(f.Tag(3, 4), "LogX");
    EXPECT_EQ(f.Tag(4, 4), "LogX");
    EXPECT_EQ(f.Tag(5, 4), "Water") << "no further than the log's height";
    EXPECT_EQ(f.pc().seeds, 2);
    EXPECT_EQ(sounds.Count(f.gm().timber.name()), 1);
    EXPECT_TRUE(log.animator->GetBool("timber"));
    EXPECT_EQ(log.basePivot->localEulerAngles().y, 90.0f);
    EXPECT_EQ(log.modelPivot->localEulerAngles().y, 90.0f);
    EXPECT_EQ(f.pc().x, 1) << "the bird stays where it was";

    EXPECT_TRUE(f.pc().movingParts) << "input is held while the log comes down";
    sounds.Hop(Right);
    EXPECT_EQ(f.pc().x, 1) << "no step during the fall";
    sounds.Seconds(0.6f);
    EXPECT_FALSE(f.pc().movingParts) << "the end of the fall clip gives the input back";
    sounds.Hop(Right);
    sounds.Hop(Right);
    EXPECT_EQ(f.pc().x, 3);
    EXPECT_TRUE(f.pc().inside);
}

TEST(LogFall, AFallAlongTheRowsTakesLogY) {
    GameFixture f({BoardLevel(
        {{6, "~ ~ ~ ~ = ~ ~ ~ ~ ~"}, {5, "~ ~ ~ ~ 1 ~ ~ ~ ~ ~"}, {4, "~ ~ ~ ~ S ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Press(Up);
    EXPECT_EQ(f.Tag(4, 5), "Rock");
    EXPECT_EQ(f.Tag(4, 6), "LogY");
    EXPECT_EQ(f.pc().seeds, 0);
}

TEST(LogFall, APathOverTheNestTakesTheLogsTagForTheRestOfTheTry) {
    GameFixture f({BoardLevel({{4, "~ S 2 = N ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Press(Right);
    EXPECT_EQ(f.Tag(3, 4), "LogX");
    EXPECT_EQ(f.Tag(4, 4), "LogX");
    f.Seconds(1.0f);
    EXPECT_EQ(f.Tag(4, 4), "LogX");
}

TEST(LogFall, APathOverTheStartTakesTheLogsTag) {
    // Round by the row above to the far side of the log, then fell it west over the start.
    GameFixture f({BoardLevel({{5, "~ = = = = ~ ~ ~ ~ ~"}, {4, "~ S = 2 = ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    for (Action step : {Up, Right, Right, Right, Down}) {
        f.Hop(step);
    }
    ASSERT_EQ(f.pc().x, 4);
    f.Press(Left);
    EXPECT_EQ(f.Tag(3, 4), "Rock");
    EXPECT_EQ(f.Tag(2, 4), "LogX");
    EXPECT_EQ(f.Tag(1, 4), "LogX");
}

struct RefusedCase {
    const char* name;
    std::string path;  // symbols of (3, 4) and (4, 4)
};

class LogRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LogRefused, CostsNothingAndChangesNothing) {
    // An egg on the first tile of the path survives the refused fall.
    GameFixture f({LogRow(GetParam().path, "egg x=3 y=4\n")});
    f.StartPlay();
    f.pc().seeds = 3;
    const std::string first = f.Tag(3, 4);
    const std::string second = f.Tag(4, 4);
    Recorded sounds(f);
    sounds.Press(Right);
    LogBehaviour& log = LogComponent(f, 0);
    EXPECT_FALSE(log.fallen);
    EXPECT_TRUE(log.eggSplatList.empty());
    EXPECT_EQ(f.pc().seeds, 3);
    EXPECT_EQ(f.Tag(2, 4), "Log");
    EXPECT_EQ(f.Tag(3, 4), first);
    EXPECT_EQ(f.Tag(4, 4), second);
    EXPECT_EQ(sounds.Count(f.gm().timber.name()), 0);
    EXPECT_FALSE(f.pc().movingParts);
    sounds.Seconds(1.0f);
    EXPECT_FALSE(Egg(f, 0).isLost);
}

INSTANTIATE_TEST_SUITE_P(Table, LogRefused,
                         ::testing::Values(RefusedCase{"APadAsTheSecondTile", "\" o"},
                                           RefusedCase{"AStoneBlockInTheWay", "= X"},
                                           RefusedCase{"ABoulderInTheWay", "= @"},
                                           RefusedCase{"SandInTheWay", "= ."}),
                         [](const ::testing::TestParamInfo<RefusedCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(LogRefusedAtTheEdge, ALogAtTheBoardsEdgeBumpedOutwardsStaysUp) {
    GameFixture f({BoardLevel({{4, "~ ~ ~ ~ ~ ~ ~ ~ S 1"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Press(Right);
    EXPECT_FALSE(LogComponent(f, 0).fallen);
    EXPECT_EQ(f.Tag(9, 4), "Log");
    EXPECT_EQ(f.pc().seeds, 1);
}

TEST(LogWobble, WithoutASeedTheLogOnlyTurnsTowardTheBird) {
    GameFixture f({LogRow("\" ~")});
    f.StartPlay();
    ASSERT_EQ(f.pc().seeds, 0);
    f.Press(Right);
    LogBehaviour& log = LogComponent(f, 0);
    EXPECT_FALSE(log.fallen);
    EXPECT_EQ(log.basePivot->localEulerAngles().y, 90.0f) << "the wobble goes the bird's way";
    EXPECT_EQ(f.Tag(2, 4), "Log");
    EXPECT_EQ(f.Tag(3, 4), "Grass");
    EXPECT_FALSE(log.animator->GetBool("timber"));
    EXPECT_FALSE(f.pc().movingParts);
}

TEST(LogEggs, AnEggInThePathIsLostWhenTheLogLandsNotAtTheBump) {
    GameFixture f({LogRow("\" ~", "egg x=3 y=4\negg x=8 y=8\n")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Press(Right);
    LogBehaviour& log = LogComponent(f, 0);
    EXPECT_EQ(log.eggSplatList, std::vector<int>{0});
    EXPECT_FALSE(Egg(f, 0).isLost) << "not yet: the log is still coming down";
    f.Seconds(0.5f);
    EXPECT_TRUE(Egg(f, 0).isLost);
    EXPECT_TRUE(log.eggSplatList.empty());
    EXPECT_EQ(f.em().eggsLost, 1);
    EXPECT_TRUE(f.gm().playing) << "one egg is still in play";
}

TEST(LogReset, EveryLogStandsAgain) {
    GameFixture f({LogRow("\" ~")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Press(Right);
    f.Seconds(0.6f);
    ResetTry(f);
    LogBehaviour& log = LogComponent(f, 0);
    EXPECT_FALSE(log.fallen);
    EXPECT_FALSE(log.animator->GetBool("timber"));
    EXPECT_EQ(f.Tag(2, 4), "Log");
    EXPECT_EQ(f.Tag(3, 4), "Grass");
    EXPECT_EQ(f.Tag(4, 4), "Water");
}

TEST(LogReset, AResetDuringTheFallReleasesTheBirdAndForgetsTheListedEggs) {
    GameFixture f({LogRow("\" ~", "egg x=3 y=4\negg x=8 y=8\n")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Press(Right);
    ASSERT_TRUE(f.pc().movingParts);
    ResetTry(f);
    EXPECT_FALSE(f.pc().movingParts);
    EXPECT_TRUE(LogComponent(f, 0).eggSplatList.empty());
    f.Seconds(1.0f);
    EXPECT_FALSE(Egg(f, 0).isLost) << "the egg of the new try is not crushed by the old fall";
    EXPECT_EQ(f.em().eggsLost, 0);
}

// A try that ends with the bird inside a fallen log starts with it outside: its first push
// against the log beside the start fells it rather than only pecking, and a crown hidden in
// the log shows again.
TEST(LogReset, TheBirdOfTheNextTryIsNotInsideALog) {
    // The start at (1, 4) beside a log of height 1, grass beyond it, a rock path below.
    const LevelData level = BoardLevel({{4, "~ S 1 \" ~ ~ ~ ~ ~ ~"}, {3, "~ = = = ~ ~ ~ ~ ~ ~"}});
    PlayerData completed;
    completed.coins = 3;
    completed.gameCompleted = true;
    const struct {
        const char* name;
        std::vector<Action> before;  // steps before the log is felled
        bool restart;                // else the bird waits inside until the grass sinks
        bool crowned;                // the crown of a finished game put on first
    } cases[] = {
        {"restart", {}, true, false},
        {"restart wearing the crown", {}, true, true},
        // Round by the rock path over the grass first, so it sinks under the felled log.
        {"death", {Down, Right, Right, Up, Down, Left, Left, Up}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameOptions options;
        if (c.crowned) {
            options.progress = completed;
        }
        GameFixture f({level}, options);
        f.StartPlay();
        if (c.crowned) {
            f.Press(B);
        }
        for (Action step : c.before) {
            f.Hop(step);
        }
        f.pc().seeds = std::max(f.pc().seeds, 1);
        f.Press(Right);  // fells the log over the grass
        f.Seconds(0.55f);
        f.Hop(Right);
        f.Hop(Right);
        ASSERT_TRUE(f.pc().inside);
        ASSERT_FALSE(f.pc().accessAnimator->GetBool("crown")) << "no crown shows in a log";
        if (c.restart) {
            f.Press(A);
        } else {
            for (int i = 0; i < 300 && !f.pc().playerDead; ++i) {
                f.Frame();
            }
            ASSERT_TRUE(f.pc().playerDead);
            f.Seconds(1.6f);
        }
        EXPECT_FALSE(f.pc().inside);
        EXPECT_EQ(f.pc().accessAnimator->GetBool("crown"), c.crowned);
        f.Seconds(1.3f);
        f.pc().seeds = std::max(f.pc().seeds, 1);
        f.Press(Right);
        EXPECT_TRUE(LogComponent(f, 0).fallen);
    }
}

}  // namespace
}  // namespace nw::test
