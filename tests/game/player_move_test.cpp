// Steps and dashes, the seed economy and coverage, as the bird plays them.

#include <gtest/gtest.h>

#include "game/BoardKit.h"
#include "platform/core/Slider.h"

namespace nw::test {
namespace {

TEST(Step, LastsATenthOfARealSecondAtEverySpeed) {
    for (float speed : {5.0f, 10.0f, 20.0f}) {
        GameFixture f({LevelFromSource(kSmallLevel)});
        f.StartPlay();
        f.scene().speedSlider().SetValue(speed);
        f.Press(Action::Right);
        int frames = 1;
        while (f.pc().moving && frames < 100) {
            f.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 6) << "at speed " << speed;  // 6 frames of 1/60 s
        EXPECT_EQ(f.gm().player->localPosition(), CellPosition(3, 4));
    }
}

TEST(Water, AStepIntoWaterWithoutSeedsDrownsTheBird) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.StartPlay();
    Recorded r(f);
    r.Hop(Action::Up);
    EXPECT_TRUE(f.pc().playerDead);
    EXPECT_EQ(f.gm().statusTMP->text(), "TRY AGAIN! :D");
    EXPECT_EQ(f.gm().Coins(), 2);
    r.Seconds(1.0f);
    EXPECT_EQ(r.Count(f.gm().dead.name()), 1) << "the death clip plays the sound";
    r.Seconds(0.6f);
    EXPECT_FALSE(f.pc().playerDead) << "reset 1.5 s after the death";
    EXPECT_EQ(f.pc().x, 2);
}

struct DashCase {
    const char* row;  // row 4; the bird starts at (2, 4), a block west of it
    bool dashes;
    const char* why;
};

class Dash : public ::testing::TestWithParam<DashCase> {};

TEST_P(Dash, JumpsOneWaterTileOnlyWhereTheLandingIsAllowed) {
    const DashCase c = GetParam();
    GameFixture f(
        {BoardLevel({{5, "~ ~ ~ ~ ~ ~ ~ ~ N ~"}, {4, c.row}}, "item itemID=seeds x=2 y=4")});
    f.StartPlay();
    f.Hop(Action::Left);  // a refused step on the start collects the seed bag there: 5 seeds
    ASSERT_EQ(f.pc().seeds, 5);
    f.Hop(Action::Right);
    EXPECT_EQ(f.pc().x, c.dashes ? 4 : 3) << c.why;
    EXPECT_EQ(f.pc().seeds, c.dashes ? 4 : 5) << c.why;
    f.Seconds(0.3f);  // before a pad landed on could go under
    EXPECT_EQ(f.pc().playerDead, !c.dashes) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Landings, Dash,
    ::testing::Values(DashCase{"~ X S ~ = ~ ~ ~ ~ ~", true, "onto rock"},
                      DashCase{"~ X S ~ \" ~ ~ ~ ~ ~", true, "onto grass"},
                      DashCase{"~ X S ~ o ~ ~ ~ ~ ~", true, "onto a pad"},
                      DashCase{"~ X S ~ ~ ~ ~ ~ ~ ~", false, "two waters in a row"},
                      DashCase{"~ X S ~ X ~ ~ ~ ~ ~", false, "onto a block"},
                      DashCase{"~ X S ~ @ ~ ~ ~ ~ ~", false, "onto a boulder"},
                      DashCase{"~ X S ~ 1 ~ ~ ~ ~ ~", false, "onto a standing log"}));

TEST(Dash, OffTheBoardIsRefusedAndTheBirdFallsIn) {
    GameFixture f({BoardLevel({{5, "N ~ ~ ~ ~ ~ ~ ~ ~ ~"}, {4, "~ ~ ~ ~ ~ ~ ~ X S ~"}})});
    f.StartPlay();
    f.pc().seeds = 3;
    f.Hop(Action::Right);
    EXPECT_EQ(f.pc().x, 9);
    EXPECT_EQ(f.pc().seeds, 3);
    EXPECT_TRUE(f.pc().playerDead);
}

TEST(Dash, OverAPadThatHasGoneUnder) {
    // Land on the pad, hop back, and dash over it while it is under.
    GameFixture f({BoardLevel({{4, "~ X S o = ~ ~ ~ ~ ~"}, {5, "~ ~ ~ ~ N ~ ~ ~ ~ ~"}},
                              "item itemID=seeds x=2 y=4")});
    f.StartPlay();
    f.Hop(Action::Left);  // the seed bag on the start
    f.Hop(Action::Right);
    f.Hop(Action::Left);
    f.Seconds(0.5f);  // the pad's dip reaches TagWater at 0.5 s
    ASSERT_EQ(f.Tag(3, 4), "Water");
    f.Hop(Action::Right);
    EXPECT_EQ(f.pc().x, 4) << "the dipped pad is water: a dash jumps it";
    f.Seconds(1.0f);
    EXPECT_FALSE(f.pc().playerDead);
}

TEST(Seeds, TheFirstVisitNeverGivesASeedALaterOneDoesAndTheHaloShows) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.StartPlay();
    Recorded r(f);
    r.Hop(Action::Right);  // first visit of (3, 4)
    EXPECT_EQ(f.pc().seeds, 0);
    EXPECT_TRUE(Grass(f, 3, 4).seedReady);
    r.Hop(Action::Right);  // leaving it pops the seed
    EXPECT_FALSE(Grass(f, 3, 4).seedReady);
    EXPECT_EQ(r.Count(f.gm().seedPop.name()), 1);
    r.Hop(Action::Left);  // back: the seed is taken
    EXPECT_EQ(f.pc().seeds, 1);
    EXPECT_FALSE(Grass(f, 3, 4).hasSeed);
    EXPECT_TRUE(f.pc().accessAnimator->GetBool("halo"));
    EXPECT_EQ(r.Count(f.gm().gotHalo.name()), 1);
    EXPECT_EQ(f.gm().seedsTMP->text(), "1");
}

TEST(Seeds, NinetyEightTakesOneMoreAndNinetyNineIsCapped) {
    for (int before : {98, 99}) {
        GameFixture f({LevelFromSource(kSmallLevel)});
        f.StartPlay();
        f.Hop(Action::Right);
        f.Hop(Action::Right);
        f.pc().seeds = before;
        f.Hop(Action::Left);
        EXPECT_EQ(f.pc().seeds, 99) << "from " << before;
        EXPECT_EQ(Grass(f, 3, 4).hasSeed, before == 99)
            << "a capped count leaves the seed in place";
        EXPECT_FALSE(f.pc().playerDead) << "a later visit of unsunk grass never kills";
    }
}

TEST(Seeds, SpendingTheLastSeedWarnsAndTurnsTheHaloOff) {
    GameFixture f({BoardLevel({{4, "~ ~ S ~ = ~ ~ ~ ~ ~"}, {5, "~ ~ ~ ~ N ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    f.pc().seeds = 1;
    Recorded r(f);
    const FrameRecord& press = f.Press(Action::Right);
    EXPECT_NE(std::find(press.haptics.begin(), press.haptics.end(), "warning"),
              press.haptics.end());
    EXPECT_EQ(f.pc().seeds, 0);
    EXPECT_FALSE(f.pc().accessAnimator->GetBool("halo"));
    EXPECT_NE(std::find(press.sounds.begin(), press.sounds.end(), f.gm().lostHalo.name()),
              press.sounds.end());
}

TEST(Coverage, SixGrassTilesFallJustShortOfAHundredYetShowAHundredAndScorePerfect) {
    GameFixture f({BoardLevel({{4, "~ S \" \" \" \" \" \" N ~"}}, "egg x=7 y=4")});
    f.StartPlay();
    for (int i = 0; i < 6; ++i) {
        f.Hop(Action::Right);
    }
    EXPECT_EQ(f.gm().percent, 99.99999237060547f);
    EXPECT_EQ(f.gm().percentTMP->text(), "100%");
    f.Hop(Action::Right);  // the nest with the egg picked up on the last grass
    EXPECT_EQ(f.gm().statusTMP->text(), "Perfect! :)");
    EXPECT_TRUE((*f.gm().playerData.levelInfo)[0].plus);
}

TEST(Coverage, DeliveringWithoutAnyGrassVisitedIsNotAWin) {
    // The nest is reachable over rock: coverage stays at 0.
    GameFixture f(
        {BoardLevel({{4, "~ S = N ~ ~ ~ ~ ~ ~"}, {3, "~ \" ~ ~ ~ ~ ~ ~ ~ ~"}}, "egg x=2 y=4")});
    f.StartPlay();
    f.Hop(Action::Right);
    f.Hop(Action::Right);
    EXPECT_EQ(f.gm().statusTMP->text(), "Try Again!");
    f.Seconds(1.6f);
    EXPECT_EQ(f.gm().Coins(), 2) << "a failed try costs a coin";
    EXPECT_FALSE((*f.gm().playerData.levelInfo)[0].done);
}

TEST(Inside, AFallenLogIsEnteredAndLeftOnlyAlongItsLength) {
    // A log of height 2 east of the start falls across (3, 4) and (4, 4) as LogX.
    GameFixture f({BoardLevel({{5, "~ ~ ~ = = ~ ~ ~ ~ ~"}, {4, "X S 2 ~ ~ = N ~ ~ ~"}},
                              "egg x=5 y=4\nitem itemID=apple x=1 y=4")});
    f.StartPlay();
    f.Hop(Action::Left);  // the apple on the start
    ASSERT_GE(f.pc().seeds, 1);
    f.Hop(Action::Right);  // the log falls east
    f.Seconds(0.7f);
    ASSERT_EQ(f.Tag(3, 4), "LogX");
    f.Hop(Action::Right);  // onto the log's own tile, now rock
    f.Hop(Action::Right);  // into the log along x
    EXPECT_EQ(f.pc().x, 3);
    EXPECT_TRUE(f.pc().inside);
    f.Hop(Action::Up);  // sideways out: refused
    EXPECT_EQ(f.pc().y, 4);
    f.Hop(Action::Right);
    f.Hop(Action::Right);
    EXPECT_EQ(f.pc().x, 5);
    EXPECT_FALSE(f.pc().inside);
}

}  // namespace
}  // namespace nw::test
