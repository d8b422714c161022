// Grass tiles and lily pads in the real game: sinking in game time, what a sunk tile drowns
// (the bird, also inside a fallen log lying there), the reset of half-sunk tiles, the seed's
// ripple, and the pad's dip.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/BoardKit.h"
#include "platform/core/Slider.h"

namespace nw::test {
namespace {

using enum Action;

// The bird at (1, 4), grass at (2, 4), rock at (3, 4).
LevelData GrassRow() {
    return BoardLevel({{4, "~ S \" = ~ ~ ~ ~ ~ ~"}});
}

TEST(GrassSink, AVisitedTileShrinksInWidthAndDepthAndSinksAfterTwoSeconds) {
    GameFixture f({GrassRow()});
    f.StartPlay();
    f.Hop(Right);
    f.Hop(Right);
    TileBehaviour& grass = Grass(f, 2, 4);
    ASSERT_TRUE(grass.visited);
    f.Seconds(0.8f);
    EXPECT_GT(grass.tileScale, 0.3f);
    EXPECT_LT(grass.tileScale, 0.7f);
    const glm::vec3 scale = grass.model()->localScale();
    EXPECT_FLOAT_EQ(scale.x, grass.tileScale);
    EXPECT_FLOAT_EQ(scale.z, grass.tileScale);
    EXPECT_FLOAT_EQ(scale.y, 1.0f) << "the tile keeps its height";
    EXPECT_FALSE(grass.tileSunk);
    EXPECT_EQ(f.Tag(2, 4), "Grass");
    for (int i = 0; i < 120 && !grass.tileSunk; ++i) {
        f.Frame();
    }
    ASSERT_TRUE(grass.tileSunk);
    EXPECT_EQ(grass.tileScale, 0.0f);
    EXPECT_EQ(grass.model()->localScale(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(f.Tag(2, 4), "Water");
    EXPECT_FALSE(grass.hasSeed);
    EXPECT_FALSE(f.pc().playerDead) << "the bird stands elsewhere";
}

TEST(GrassSink, FollowsTheGameSpeed) {
    GameFixture f({GrassRow()});
    f.StartPlay();
    f.um().sliderSpeed->SetValue(20.0f);  // twice the normal speed
    ASSERT_FLOAT_EQ(f.gm().scene().time().timeScale, 2.0f);
    f.Hop(Right);
    f.Hop(Right);
    f.Seconds(1.1f);
    EXPECT_TRUE(Grass(f, 2, 4).tileSunk) << "two seconds of game time in one of real time";
}

TEST(GrassSink, ATileThatSinksUnderTheBirdDrownsIt) {
    GameFixture f({GrassRow()});
    f.StartPlay();
    f.Hop(Right);
    ASSERT_EQ(f.pc().x, 2);
    for (int i = 0; i < 180 && !Grass(f, 2, 4).tileSunk; ++i) {
        f.Frame();
    }
    EXPECT_TRUE(f.pc().playerDead);
    EXPECT_FALSE(f.gm().playing);
}

TEST(GrassSink, UnderAFallenLogTheTileKeepsTheLogsTagButStillDrownsTheBirdInside) {
    // The bird visits the grass at (3, 4), goes round to fell the log at (2, 4) over it, and
    // walks into the log onto the sinking tile.
    GameFixture f({BoardLevel({{4, "~ = 1 \" ~ ~ ~ ~ ~ ~"}, {3, "~ = = S ~ ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    for (Action step : {Up, Down, Left, Left, Up}) {
        f.Hop(step);
    }
    ASSERT_EQ(f.pc().x, 1);
    ASSERT_EQ(f.pc().y, 4);
    f.Press(Right);
    ASSERT_EQ(f.Tag(3, 4), "LogX");
    f.Seconds(0.55f);
    f.Hop(Right);
    f.Hop(Right);
    ASSERT_EQ(f.pc().x, 3);
    ASSERT_TRUE(f.pc().inside);
    TileBehaviour& grass = Grass(f, 3, 4);
    ASSERT_FALSE(grass.tileSunk) << "the walk took too long for this test";
    for (int i = 0; i < 120 && !grass.tileSunk; ++i) {
        f.Frame();
    }
    ASSERT_TRUE(grass.tileSunk);
    EXPECT_EQ(f.Tag(3, 4), "LogX") << "the log still bridges the spot";
    EXPECT_TRUE(f.pc().playerDead);
}

TEST(GrassReset, AHalfSunkTileComesBackWholeWithItsSeed) {
    GameFixture f({GrassRow()});
    f.StartPlay();
    f.Hop(Right);
    f.Hop(Right);
    f.Seconds(0.8f);
    TileBehaviour& grass = Grass(f, 2, 4);
    ASSERT_LT(grass.tileScale, 0.9f);
    ResetTry(f);
    EXPECT_EQ(grass.tileScale, 1.0f);
    EXPECT_EQ(grass.model()->localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(grass.tileSunk);
    EXPECT_FALSE(grass.visited);
    EXPECT_TRUE(grass.hasSeed);
    f.Seconds(2.5f);
    EXPECT_FALSE(grass.tileSunk) << "the reset stopped the sinking for good";
    EXPECT_EQ(grass.tileScale, 1.0f);
    EXPECT_EQ(f.Tag(2, 4), "Grass");
}

TEST(GrassSeed, ThePoppingSeedMakesAHalfSizeRippleOnItsTile) {
    GameFixture f({GrassRow()});
    f.StartPlay();
    f.Hop(Right);
    f.Hop(Right);  // stepping off pops the seed; its clip calls SeedRippple
    f.Seconds(0.2f);
    const glm::vec3 expected(2 * 16 + 3.75f, 0.0f, 4 * 16 + 3.75f);
    const bool shown = std::any_of(
        f.gm().ripplePool.begin(), f.gm().ripplePool.end(), [&](const Ref<GameObject>& ripple) {
            return ripple->activeSelf() && ripple->localPosition() == expected &&
                   ripple->localScale() == glm::vec3(0.5f, 1.0f, 0.5f);
        });
    EXPECT_TRUE(shown);
}

// The bird at (1, 4), a lily pad at (2, 4), rock at (3, 4).
LevelData PadRow() {
    return BoardLevel({{4, "~ S o = ~ ~ ~ ~ ~ ~"}});
}

TEST(PadDip, APadGoesUnderHalfWayThroughItsDipAndComesUpAtTheEnd) {
    GameFixture f({PadRow()});
    f.StartPlay();
    Recorded sounds(f);
    sounds.Hop(Right);  // onto the pad: it dips
    sounds.Hop(Right);  // and off again before it goes under
    sounds.Seconds(0.5f);
    EXPECT_EQ(f.Tag(2, 4), "Water");
    EXPECT_FALSE(f.pc().playerDead);
    EXPECT_EQ(sounds.Count(f.gm().dip.name()), 1);
    sounds.Seconds(1.0f);
    EXPECT_EQ(f.Tag(2, 4), "Pad");
    EXPECT_EQ(sounds.Count(f.gm().dip.name()), 2) << "a dip as it goes down and as it comes up";
}

TEST(PadDip, ABirdStillOnThePadWhenItGoesUnderDrowns) {
    GameFixture f({PadRow()});
    f.StartPlay();
    f.Hop(Right);
    f.Seconds(0.6f);
    EXPECT_TRUE(f.pc().playerDead);
}

TEST(PadDip, APadThatIsUnderCanBeDashedOver) {
    GameFixture f({PadRow()});
    f.StartPlay();
    f.Hop(Right);
    f.Hop(Right);
    f.Seconds(0.5f);
    ASSERT_EQ(f.Tag(2, 4), "Water");
    f.pc().seeds = 1;
    f.Hop(Left);  // over the sunken pad, back onto the start
    EXPECT_EQ(f.pc().x, 1);
    EXPECT_EQ(f.pc().seeds, 0);
    f.Seconds(0.7f);
    EXPECT_FALSE(f.pc().playerDead);
}

TEST(PadDip, TheResetBringsAPadThatIsUnderBackUp) {
    GameFixture f({PadRow()});
    f.StartPlay();
    f.Hop(Right);
    f.Hop(Right);
    f.Seconds(0.5f);
    ASSERT_EQ(f.Tag(2, 4), "Water");
    ResetTry(f);
    EXPECT_EQ(f.Tag(2, 4), "Pad");
}

// A restart while a pad is dipping puts it back as built: the old dip never takes it under.
TEST(PadDip, ARestartStopsADipUnderWay) {
    GameFixture f({PadRow()});
    f.StartPlay();
    f.Hop(Right);  // onto the pad
    f.Hop(Right);  // and off it
    f.Press(A);
    for (int frame = 0; frame < 120; ++frame) {
        const FrameRecord& record = f.Frame();
        ASSERT_EQ(f.Tag(2, 4), "Pad") << "frame " << frame << " after the restart";
        ASSERT_EQ(std::count(record.sounds.begin(), record.sounds.end(), f.gm().dip.name()), 0);
    }
}

// Back onto a pad within its first half second: the one dip runs on, no second one follows.
TEST(PadDip, ALandingOnAPadAlreadyDippingStartsNoSecondDip) {
    GameFixture f({PadRow()});
    f.StartPlay();
    Recorded sounds(f);
    sounds.Walk({Right, Right, Left, Right});  // on, off, on again, off again
    ASSERT_EQ(f.pc().x, 3);
    ASSERT_EQ(f.Tag(2, 4), "Pad") << "the walk took too long for this test";
    sounds.Seconds(1.5f);
    ASSERT_EQ(f.Tag(2, 4), "Pad") << "the dip is over";
    for (int frame = 0; frame < 120; ++frame) {
        sounds.Frame();
        ASSERT_EQ(f.Tag(2, 4), "Pad") << "frame " << frame << " after the dip";
    }
    EXPECT_EQ(sounds.Count(f.gm().dip.name()), 2) << "down and up once";
}

}  // namespace
}  // namespace nw::test
