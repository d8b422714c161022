// Boulders in the real game: the push and its decision table, sinking in water and with
// grass, crushed eggs, pushes from inside a fallen log, and the reset (which also stops slides
// still under way).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BoardKit.h"

namespace nw::test {
namespace {

using enum Action;

// The bird on the start tile at (1, 4), a boulder east of it at (2, 4), and `beyond` at (3, 4).
LevelData PushRow(const std::string& beyond, std::string_view extra = {}) {
    // Cells 0 to 4 read water, start, boulder, `beyond`, rock. Rows hold ten symbols, so `beyond`
    // must be a single one. The rock at x=4 gives a boulder that has reached x=3 a tile for a
    // second push.
    return BoardLevel({{4, "~ S @ " + beyond + " = ~ ~ ~ ~ ~"}}, extra);
}

// One row of the decision table. `tag` is used twice: it is checked before the push, and
// afterwards it is the boulder's expected `oldTag` if the push was taken, or the unchanged tag of
// (3, 4) if it was refused.
struct PushCase {
    const char* name;
    std::string beyond;  // the symbol of the tile beyond the boulder
    std::string tag;     // its tag before the push
    bool pushed;
};

class BoulderPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(BoulderPush, FollowsTheDecisionTable) {
    const PushCase& c = GetParam();
    GameFixture f({PushRow(c.beyond)});
    f.StartPlay();
    ASSERT_EQ(f.Tag(2, 4), "Block") << "a boulder's tile blocks from the start of the try";
    // Stops the case before the push if the symbol did not give the tag the table names; the
    // checks below would otherwise judge a different board.
    ASSERT_EQ(f.Tag(3, 4), c.tag);
    // The try starts without seeds, as the test without a seed asserts. Exactly one is given, so
    // the count afterwards tells a push that was paid for (0) from a refusal (1).
    f.pc().seeds = 1;
    // Made after StartPlay, and only frames run through the recorder are kept, so start-up sounds
    // cannot upset the counts of one.
    Recorded sounds(f);
    sounds.Hop(Right);
    BoulderBehaviour& boulder = Boulder(f, 0);
    if (c.pushed) {
        EXPECT_EQ(f.pc().seeds, 0) << "a push costs a seed";
        EXPECT_EQ(boulder.x, 3);
        EXPECT_EQ(f.Tag(3, 4), "Block");
        EXPECT_EQ(f.Tag(2, 4), "Rock") << "the ground under a boulder's start is rock";
        EXPECT_EQ(f.pc().x, 2) << "the bird steps onto the tile the boulder left";
        // `oldTag` keeps what the tile under the boulder was before the boulder turned it into
        // "Block", so that the tile can get its tag back when the boulder leaves. For the nest
        // case it is "Target".
        EXPECT_EQ(boulder.oldTag, c.tag);
        EXPECT_EQ(sounds.Count(f.gm().timber.name()), 1);
        // The boulder's x and the tags have already changed, but its object may still be sliding.
        // 18 more frames let it arrive before its position is compared with the tile's.
        sounds.Seconds(0.3f);
        EXPECT_EQ(boulder.boulderGO->localPosition(), TileObject(f, 3, 4).localPosition());
    } else {
        EXPECT_EQ(f.pc().seeds, 1) << "a refused push costs nothing";
        EXPECT_EQ(boulder.x, 2);
        EXPECT_EQ(f.Tag(2, 4), "Block");
        EXPECT_EQ(f.Tag(3, 4), c.tag);
        EXPECT_EQ(f.pc().x, 1) << "the bird stays";
        EXPECT_EQ(boulder.oldTag, "Rock");
        EXPECT_EQ(sounds.Count(f.gm().peck.name()), 1);
        EXPECT_EQ(sounds.Count(f.gm().timber.name()), 0);
        EXPECT_EQ(boulder.boulderGO->localPosition(), TileObject(f, 2, 4).localPosition());
    }
    EXPECT_FALSE(boulder.sunk);
}

// Grass, rock and the nest take a boulder; a pad, a block, another boulder, a standing log and
// sand refuse it. Water and the start tile also take one and have tests of their own below,
// because water sinks the boulder and the start must be reached from the other side.
INSTANTIATE_TEST_SUITE_P(Table, BoulderPush,
                         ::testing::Values(PushCase{"OntoGrass", "\"", "Grass", true},
                                           PushCase{"OntoRock", "=", "Rock", true},
                                           PushCase{"OntoTheNest", "N", "Target", true},
                                           PushCase{"NotOntoAPad", "o", "Pad", false},
                                           PushCase{"NotOntoAStoneBlock", "X", "Block", false},
                                           PushCase{"NotOntoAnotherBoulder", "@", "Block", false},
                                           PushCase{"NotOntoAStandingLog", "1", "Log", false},
                                           PushCase{"NotOntoSand", ".", "Untagged", false}),
                         [](const ::testing::TestParamInfo<PushCase>& param) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

// The grass beyond would accept the boulder, as the table shows, so the missing seed is the only
// reason for the refusal.
TEST(BoulderPushLimits, WithoutASeedTheBirdPecksAndNothingMoves) {
    GameFixture f({PushRow("\"")});
    f.StartPlay();
    ASSERT_EQ(f.pc().seeds, 0);
    Recorded sounds(f);
    sounds.Hop(Right);
    EXPECT_EQ(Boulder(f, 0).x, 2);
    EXPECT_EQ(f.pc().x, 1);
    EXPECT_EQ(f.Tag(2, 4), "Block");
    EXPECT_EQ(f.Tag(3, 4), "Grass");
    EXPECT_EQ(sounds.Count(f.gm().peck.name()), 1);
    EXPECT_FALSE(f.bm().canMoveBoulder);
}

TEST(BoulderPushLimits, APushOffTheBoardIsRefused) {
    // The boulder stands at x=9, the last column. A push east would need x=10, which would be
    // outside the board's arrays.
    GameFixture f({BoardLevel({{4, "~ ~ ~ ~ ~ ~ ~ = S @"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Hop(Right);
    EXPECT_EQ(Boulder(f, 0).x, 9);
    EXPECT_EQ(f.pc().x, 8);
    EXPECT_EQ(f.pc().seeds, 1);
    EXPECT_EQ(f.Tag(9, 4), "Block");
}

TEST(BoulderPushLimits, ABoulderCanBePushedOntoTheStartTile) {
    // Round the boulder by the row above, then push it west onto the start.
    GameFixture f({BoardLevel({{5, "~ = = = ~ ~ ~ ~ ~ ~"}, {4, "~ S @ = ~ ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    // The bird walks (1, 5), (2, 5), (3, 5), (3, 4) and so ends east of the boulder at (2, 4). The
    // step left then pushes it from x=2 to x=1.
    for (Action step : {Up, Right, Right, Down}) {
        f.Hop(step);
    }
    ASSERT_EQ(f.pc().x, 3);
    f.Hop(Left);
    EXPECT_EQ(Boulder(f, 0).x, 1);
    EXPECT_EQ(f.Tag(1, 4), "Block");
    EXPECT_EQ(Boulder(f, 0).oldTag, "Start");
}

// The order of the checks matters: "Block" is seen right after the hop, and "Water" only once the
// sink clip has had a second to reach its event.
TEST(BoulderSink, APushIntoWaterBlocksAtOnceThenTheTileTurnsToWater) {
    GameFixture f({PushRow("~")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Hop(Right);
    BoulderBehaviour& boulder = Boulder(f, 0);
    EXPECT_TRUE(boulder.sunk);
    EXPECT_TRUE(boulder.animator->GetBool("Sink"));
    EXPECT_EQ(boulder.oldTag, "Water");
    EXPECT_EQ(f.Tag(3, 4), "Block") << "the bird cannot follow the boulder into the water";
    EXPECT_EQ(f.pc().x, 2);
    f.Seconds(1.0f);
    EXPECT_EQ(f.Tag(3, 4), "Water") << "the sink clip's SetTagToWater opened the water again";

    // A sunk boulder takes no more pushes.
    f.pc().seeds = 1;
    // The collision is asked for directly on the boulder's cell, without a step by the bird.
    // Unchanged seeds, tag and x together show that nothing was pushed.
    f.bm().BoulderCollisions(3, 4);
    EXPECT_EQ(f.Tag(3, 4), "Water");
    EXPECT_EQ(f.pc().seeds, 1);
    EXPECT_EQ(boulder.x, 3);
}

TEST(BoulderSink, PushedOntoTheNestItBlocksItAndPushedOnItFreesIt) {
    GameFixture f({PushRow("N")});
    f.StartPlay();
    // Two pushes at one seed each: the boulder goes from x=2 to 3 to 4, and the bird follows from
    // x=1 to 2 to 3. The second push must give (3, 4) its "Target" tag back, or the level could no
    // longer be finished there.
    f.pc().seeds = 2;
    f.Hop(Right);
    EXPECT_EQ(f.Tag(3, 4), "Block");
    f.Hop(Right);
    EXPECT_EQ(Boulder(f, 0).x, 4);
    EXPECT_EQ(f.Tag(3, 4), "Target");
    EXPECT_EQ(f.Tag(4, 4), "Block");
    EXPECT_EQ(f.pc().x, 3);
    EXPECT_EQ(f.pc().seeds, 0);
}

TEST(BoulderSink, ABoulderOnVisitedGrassGoesDownWithIt) {
    GameFixture f({BoardLevel({{5, "~ = = = ~ ~ ~ ~ ~ ~"}, {4, "~ S @ \" ~ ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    // Visit the grass from above, come back round, push the boulder onto it.
    for (Action step : {Up, Right, Right, Down, Up, Left, Left, Down, Right}) {
        f.Hop(step);
    }
    BoulderBehaviour& boulder = Boulder(f, 0);
    ASSERT_EQ(boulder.x, 3);
    // The boulder must arrive while the grass still floats. Had the grass already gone, the push
    // would be one into water and would test another path.
    ASSERT_FALSE(boulder.sunk);
    TileBehaviour& grass = Grass(f, 3, 4);
    Recorded sounds(f);
    // Stops on the frame the grass sinks, or after 180 frames (3 s), so the checks below see the
    // boulder in that same frame.
    for (int i = 0; i < 180 && !grass.tileSunk; ++i) {
        sounds.Frame();
    }
    ASSERT_TRUE(grass.tileSunk);
    EXPECT_TRUE(boulder.sunk);
    EXPECT_TRUE(boulder.animator->GetBool("Sink"));
    // The push made its own timber sound before the recorder existed, so this one belongs to the
    // sinking.
    EXPECT_EQ(sounds.Count(f.gm().timber.name()), 1);
    EXPECT_EQ(f.Tag(3, 4), "Water");
}

TEST(BoulderEggs, ABoulderPushedOntoTheOnlyEggLosesItAndEndsTheTry) {
    // The egg lies on (3, 4), the rock cell the boulder lands on. It is the level's only egg, so
    // its loss leaves nothing to collect.
    GameFixture f({PushRow("=", "egg x=3 y=4\n")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Hop(Right);
    EXPECT_TRUE(Egg(f, 0).isLost);
    EXPECT_EQ(f.em().eggsLost, 1);
    EXPECT_EQ(EggIcon(f, 0).sprite(), f.em().uiEggSprites[1]);
    EXPECT_FALSE(f.gm().playing);
    EXPECT_EQ(f.gm().statusTMP->text(), "Try Again!");
}

TEST(BoulderInsideLog, PushingAlongTheLogWorksAndAcrossItIsRefused) {
    // A log of height 2 at (2, 4) falls east over the water; a boulder stands above the log's
    // first tile and another at its far end.
    GameFixture f({BoardLevel(
        {{6, "~ ~ ~ = ~ ~ ~ ~ ~ ~"}, {5, "~ ~ ~ @ ~ ~ ~ ~ ~ ~"}, {4, "~ S 2 ~ ~ @ = ~ ~ ~"}})});
    f.StartPlay();
    // Felling the log costs one seed (3 to 2), the refused push across costs none, and the push
    // along it costs one (2 to 1).
    f.pc().seeds = 3;
    f.Press(Right);  // the log falls
    ASSERT_EQ(f.Tag(3, 4), "LogX");
    f.Seconds(0.6f);
    f.Hop(Right);
    f.Hop(Right);
    // From the start at x=1 two hops lead to x=3, inside the fallen log. Without `inside` the push
    // upwards would be an ordinary one and prove nothing about logs.
    ASSERT_EQ(f.pc().x, 3);
    ASSERT_TRUE(f.pc().inside);

    Recorded sounds(f);
    sounds.Hop(Up);  // across the log
    EXPECT_EQ(Boulder(f, 0).y, 5) << "no push across a fallen log from inside it";
    EXPECT_EQ(f.Tag(3, 5), "Block");
    EXPECT_EQ(f.pc().seeds, 2);
    EXPECT_EQ(f.pc().y, 4);
    // One peck from the refused push, one more because the earlier log hit taught the bird
    // to peck at every blocked step.
    EXPECT_EQ(sounds.Count(f.gm().peck.name()), 2);

    // The log covers x=3 and x=4, so the bird first walks to its far end. The next step meets the
    // second boulder at x=5 and moves it to x=6.
    sounds.Hop(Right);
    ASSERT_EQ(f.pc().x, 4);
    sounds.Hop(Right);  // along the log
    EXPECT_EQ(Boulder(f, 1).x, 6);
    EXPECT_EQ(f.Tag(6, 4), "Block");
    EXPECT_EQ(f.pc().seeds, 1);
}

TEST(BoulderReset, EveryBoulderStandsOnItsStartAgain) {
    GameFixture f({PushRow("\"")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Hop(Right);
    f.Seconds(0.3f);
    // Here the slide is over before the reset. Both tiles must come back: the start blocks again,
    // and the grass the boulder stood on gets its own tag.
    ResetTry(f);
    BoulderBehaviour& boulder = Boulder(f, 0);
    EXPECT_EQ(boulder.x, 2);
    EXPECT_EQ(boulder.y, 4);
    EXPECT_FALSE(boulder.sunk);
    EXPECT_EQ(boulder.oldTag, "Rock");
    EXPECT_EQ(boulder.boulderGO->localPosition(), TileObject(f, 2, 4).localPosition());
    EXPECT_EQ(f.Tag(2, 4), "Block");
    EXPECT_EQ(f.Tag(3, 4), "Grass");
}

TEST(BoulderReset, StopsASlideStillUnderWay) {
    GameFixture f({PushRow("\"")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Press(Right);  // the slide has begun and takes a few more frames
    // Press runs a single frame. This makes sure the boulder is still short of its goal; otherwise
    // there would be no slide left for the reset to stop.
    ASSERT_NE(Boulder(f, 0).boulderGO->localPosition(), TileObject(f, 3, 4).localPosition());
    ResetTry(f);
    // Gives a slide that outlived the reset time to carry the boulder away from its start, which a
    // check made at once would miss.
    f.Seconds(0.3f);
    EXPECT_EQ(Boulder(f, 0).boulderGO->localPosition(), TileObject(f, 2, 4).localPosition())
        << "the boulder ends on its start, where its x and y say it is";
}

TEST(BoulderReset, ASinkingBoulderResetMidClipDoesNotDrownItsStart) {
    GameFixture f({PushRow("~")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Hop(Right);
    ResetTry(f);
    // An undisturbed sink clip turns its tile to water within this second, as the water test above
    // shows. If the event still came after the reset, it could hit the boulder's new cell, (2, 4).
    f.Seconds(1.0f);
    EXPECT_FALSE(Boulder(f, 0).sunk);
    EXPECT_EQ(f.Tag(2, 4), "Block");
    EXPECT_EQ(f.Tag(3, 4), "Water");
}

}  // namespace
}  // namespace nw::test
