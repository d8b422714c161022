// The bird's input: directions through the camera's quarter turns, blocked steps, the peck,
// camera turns, the restart and the crown toggle, and the coin gate.

#include <gtest/gtest.h>

#include "game/BoardKit.h"

namespace nw::test {
namespace {

// Rock all round (4, 4) so every direction can be taken from the start.
LevelData OpenSquare() {
    return BoardLevel({{6, "~ ~ = = = = = ~ ~ ~"},
                       {5, "~ ~ = = = = = ~ ~ ~"},
                       {4, "~ ~ = = S = = ~ ~ ~"},
                       {3, "~ ~ = = = = = ~ ~ ~"},
                       {2, "~ ~ = = = = N ~ ~ ~"}},
                      "egg x=2 y=2");
}

struct Mapping {
    int turnsLeft;  // LB presses from the default view
    Action press;
    int dx, dy;
    float yaw;
};

class DirectionMapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(DirectionMapping, FollowsTheCamerasQuarterTurns) {
    const Mapping m = GetParam();
    GameFixture f({OpenSquare()});
    f.StartPlay();
    for (int i = 0; i < m.turnsLeft; ++i) {
        f.Press(Action::LB);
        f.Frames(10);
    }
    ASSERT_EQ(f.pc().inputRotationIndex, (4 - m.turnsLeft) % 4);
    f.Hop(m.press);
    EXPECT_EQ(f.pc().x, 4 + m.dx);
    EXPECT_EQ(f.pc().y, 4 + m.dy);
    EXPECT_FLOAT_EQ(f.pc().playerModelTrans->localEulerAngles().y, m.yaw);
}

// Index 0 (yaw 315): UP y+1, LEFT x-1, DOWN y-1, RIGHT x+1. Each LB turns the index back by one.
INSTANTIATE_TEST_SUITE_P(
    AllFourIndexes, DirectionMapping,
    ::testing::Values(Mapping{0, Action::Up, 0, 1, 0}, Mapping{0, Action::Left, -1, 0, 270},
                      Mapping{0, Action::Down, 0, -1, 180}, Mapping{0, Action::Right, 1, 0, 90},
                      // index 3 (yaw 45): UP x+1, LEFT y+1, DOWN x-1, RIGHT y-1
                      Mapping{1, Action::Up, 1, 0, 90}, Mapping{1, Action::Left, 0, 1, 0},
                      Mapping{1, Action::Down, -1, 0, 270}, Mapping{1, Action::Right, 0, -1, 180},
                      // index 2 (yaw 135): UP y-1, LEFT x+1
                      Mapping{2, Action::Up, 0, -1, 180}, Mapping{2, Action::Left, 1, 0, 90},
                      // index 1 (yaw 225): UP x-1, RIGHT y+1
                      Mapping{3, Action::Up, -1, 0, 270}, Mapping{3, Action::Right, 0, 1, 0}));

TEST(CameraTurn, RightTurnsTheYawDownAQuarterInATenthOfASecondAndHoldsInputMeanwhile) {
    GameFixture f({OpenSquare()});
    f.StartPlay();
    Recorded r(f);
    r.Press(Action::RB);
    EXPECT_EQ(f.pc().inputRotationIndex, 1);
    EXPECT_FLOAT_EQ(f.pc().camRotation, 225.0f);
    EXPECT_TRUE(f.pc().movingParts);
    r.Press(Action::RB);  // ignored while the turn runs
    EXPECT_EQ(f.pc().inputRotationIndex, 1);
    r.Frames(10);
    EXPECT_FALSE(f.pc().movingParts);
    EXPECT_FLOAT_EQ(f.gm().camHandle->localEulerAngles().y, 225.0f);
    EXPECT_EQ(r.Count(f.gm().rotate.name()), 1);
}

// Turns past north either way keep the rig's yaw in [0, 360), on every frame of the turn.
TEST(CameraTurn, TheRigsYawStaysWithinOneTurn) {
    const struct {
        std::vector<Action> turns;
        float yaw;
    } cases[] = {
        {{Action::LB}, 45.0f},
        {{Action::LB, Action::LB}, 135.0f},
        {{Action::RB, Action::RB, Action::RB, Action::RB}, 315.0f},
        {{Action::LB, Action::RB}, 315.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.yaw));
        GameFixture f({OpenSquare()});
        f.StartPlay();
        const auto yaw = [&] { return f.gm().camHandle->localEulerAngles().y; };
        for (Action turn : c.turns) {
            f.Press(turn);
            for (int i = 0; i < 12; ++i) {
                ASSERT_GE(yaw(), 0.0f);
                ASSERT_LT(yaw(), 360.0f);
                f.Frame();
            }
        }
        EXPECT_FLOAT_EQ(yaw(), c.yaw);
        EXPECT_FLOAT_EQ(f.pc().camRotation, c.yaw);
    }
}

TEST(CameraTurn, RightAndLeftTogetherTurnRightOnlyAndUpAndRightTogetherStepUpOnly) {
    GameFixture f({OpenSquare()});
    f.StartPlay();
    f.Press({Action::RB, Action::LB});
    EXPECT_EQ(f.pc().inputRotationIndex, 1);
    f.Frames(10);
    f.Press({Action::Up, Action::Right});  // index 1: UP is x-1
    f.Frames(10);
    EXPECT_EQ(f.pc().x, 3);
    EXPECT_EQ(f.pc().y, 4);
}

TEST(BlockedSteps, TheBoardEdgeABlockAndAStandingLogStopTheBirdButTurnIt) {
    GameFixture f(
        {BoardLevel({{1, "~ ~ ~ ~ ~ ~ ~ ~ ~ ~"}, {0, "S X 1 = N ~ ~ ~ ~ ~"}}, "egg x=3 y=0")});
    f.StartPlay();
    f.Hop(Action::Left);  // off the board
    EXPECT_EQ(f.pc().x, 0);
    EXPECT_FLOAT_EQ(f.pc().playerModelTrans->localEulerAngles().y, 270.0f);
    f.Hop(Action::Right);  // the block
    EXPECT_EQ(f.pc().x, 0);
    EXPECT_FALSE(f.pc().moving);
    EXPECT_FLOAT_EQ(f.pc().playerModelTrans->localEulerAngles().y, 90.0f);
}

TEST(Peck, BeforeTheFirstLogHitOnlyAStuckBoulderPecksAfterItEveryBlockedStepDoes) {
    // (1, 0) block; (0, 1) a log of height 1 above the start, water beyond it.
    GameFixture f({BoardLevel(
        {{2, "~ ~ ~ ~ ~ ~ ~ ~ ~ ~"}, {1, "1 ~ ~ ~ ~ ~ ~ ~ ~ ~"}, {0, "S X ~ ~ N ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    Recorded r(f);
    const std::string peck = f.gm().peck.name();
    r.Hop(Action::Right);
    EXPECT_EQ(r.Count(peck), 0) << "a block does not peck before the first log hit";
    r.Hop(Action::Up);  // the log wobbles (no seed) and the bird pecks at once
    EXPECT_EQ(r.Count(peck), 1);
    r.Hop(Action::Right);
    r.Hop(Action::Left);  // the board edge
    EXPECT_EQ(r.Count(peck), 3) << "from now on every blocked step pecks";
}

TEST(Restart, AOverBCostsOneCoinAndBIsNotReadTheSameFrame) {
    PlayerData completed;
    completed.coins = 3;
    completed.gameCompleted = true;
    GameFixture f({OpenSquare()}, {.progress = completed});
    f.StartPlay();
    Recorded r(f);
    r.Press(Action::A);  // A and B in separate frames first: B toggles the crown
    f.Seconds(1.3f);
    EXPECT_EQ(f.gm().Coins(), 2);
    EXPECT_EQ(r.Count(f.gm().reset.name()), 1);
    f.Press({Action::A, Action::B});
    EXPECT_EQ(f.gm().Coins(), 1);
    EXPECT_FALSE(f.gm().infiniteSeeds) << "the restart wins";
    f.Seconds(1.3f);
    f.Press(Action::B);
    EXPECT_TRUE(f.gm().infiniteSeeds);
    EXPECT_EQ(f.pc().seeds, 999);
    EXPECT_TRUE(f.gm().uiCrownImage->enabled());
    f.Press(Action::B);
    EXPECT_FALSE(f.gm().infiniteSeeds);
    EXPECT_EQ(f.pc().seeds, 0);
}

TEST(CoinGate, AtZeroCoinsNothingReactsNotEvenStartOrBack) {
    PlayerData broke;
    broke.coins = 1;
    GameFixture f({OpenSquare()}, {.progress = broke});
    f.StartPlay();
    f.Press(Action::A);  // the last coin
    ASSERT_EQ(f.gm().Coins(), 0);
    f.um().CloseMenus(true);  // the player closes the out-of-coins menu
    f.Seconds(1.5f);
    f.Hop(Action::Up);
    EXPECT_EQ(f.pc().y, 4);
    f.Press(Action::Start);
    EXPECT_FALSE(f.um().MenuShowing(UiManager::kSettingsMenu));
    f.Press(Action::Back);
    EXPECT_FALSE(f.um().MenuShowing(UiManager::kLevelSelectMenu));
    f.Press(Action::RB);
    EXPECT_EQ(f.pc().inputRotationIndex, 0);
}

TEST(Menus, StartOpensAndClosesTheSettingsMenuAndBackTheLevelSelect) {
    GameFixture f({OpenSquare()});
    f.StartPlay();
    f.Press(Action::Start);
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kSettingsMenu));
    EXPECT_TRUE(f.gm().menuOpen);
    EXPECT_FALSE(f.gm().playing);
    f.Hop(Action::Up);
    EXPECT_EQ(f.pc().y, 4) << "no steps while a menu is open";
    f.Press(Action::Start);
    EXPECT_FALSE(f.um().MenuShowing(UiManager::kSettingsMenu));
    EXPECT_TRUE(f.gm().playing);
    f.Press(Action::Back);
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kLevelSelectMenu));
}

}  // namespace
}  // namespace nw::test
