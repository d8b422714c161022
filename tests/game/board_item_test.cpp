// Items in the real game: collected as a step begins, only where the bird is heading (a dash
// skips the tile it jumps), on the bird's own tile when a step is refused; the crown; mirror
// mode; and the reset that puts every item back.

#include <gtest/gtest.h>

#include "game/BoardKit.h"

namespace nw::test {
namespace {

using enum Action;

GameObject& ItemObject(GameFixture& f, int slot) {
    return *f.im().lvlItmArray.at(static_cast<std::size_t>(slot)).sceneObject;
}

TEST(ItemCollect, AnAppleIsTakenAsTheStepOntoItBegins) {
    GameFixture f({BoardLevel({{4, "~ S = = ~ ~ ~ ~ ~ ~"}}, "item itemID=apple x=2 y=4\n")});
    f.StartPlay();
    ASSERT_TRUE(f.im().hasItems);
    ASSERT_TRUE(ItemObject(f, 0).activeSelf());
    const FrameRecord& frame = f.Press(Right);
    EXPECT_NE(std::find(frame.sounds.begin(), frame.sounds.end(), f.gm().bonus.name()),
              frame.sounds.end());
    EXPECT_EQ(f.pc().seeds, 10);
    EXPECT_TRUE(f.im().lvlItmArray[0].found);
    EXPECT_FALSE(ItemObject(f, 0).activeSelf());
    EXPECT_EQ(f.pc().itemsCounter, 1);
    EXPECT_EQ(f.gm().seedsTMP->text(), "10");
}

TEST(ItemCollect, ASeedBagGivesFiveAndAFullPouchIsNotCapped) {
    GameFixture f({BoardLevel({{4, "~ S = = ~ ~ ~ ~ ~ ~"}},
                              "item itemID=seeds x=2 y=4\nitem itemID=apple x=3 y=4\n")});
    f.StartPlay();
    f.Hop(Right);
    EXPECT_EQ(f.pc().seeds, 5);
    f.pc().seeds = 95;
    f.Hop(Right);
    EXPECT_EQ(f.pc().seeds, 105);
}

TEST(ItemCollect, ADashTakesOnlyTheItemOnItsLandingTile) {
    GameFixture f({BoardLevel({{4, "~ S = ~ = ~ ~ ~ ~ ~"}},
                              "item itemID=apple x=3 y=4\nitem itemID=seeds x=4 y=4\n")});
    f.StartPlay();
    f.pc().seeds = 1;
    f.Hop(Right);
    f.Hop(Right);  // the dash over the apple
    ASSERT_EQ(f.pc().x, 4);
    EXPECT_FALSE(f.im().lvlItmArray[0].found);
    EXPECT_TRUE(ItemObject(f, 0).activeSelf());
    EXPECT_TRUE(f.im().lvlItmArray[1].found);
    EXPECT_EQ(f.pc().seeds, 5) << "one seed for the dash, five from the bag";
}

TEST(ItemCollect, ARefusedStepTakesTheItemOnTheBirdsOwnTile) {
    GameFixture f({BoardLevel({{4, "~ S X ~ ~ ~ ~ ~ ~ ~"}}, "item itemID=seeds x=1 y=4\n")});
    f.StartPlay();
    EXPECT_FALSE(f.im().lvlItmArray[0].found) << "standing on it at the start takes nothing";
    f.Press(Right);
    EXPECT_EQ(f.pc().x, 1);
    EXPECT_TRUE(f.im().lvlItmArray[0].found);
    EXPECT_EQ(f.pc().seeds, 5);
}

// The bird at (1, 4), the crown item on the rock beside it, water beyond.
LevelData CrownRow() {
    return BoardLevel({{4, "~ S = ~ ~ ~ ~ ~ ~ ~"}}, "item itemID=crown x=2 y=4\n");
}

void ExpectCrown(GameFixture& f, bool on) {
    EXPECT_EQ(f.gm().uiCrownImage->enabled(), on);
    EXPECT_EQ(f.pc().accessAnimator->GetBool("crown"), on);
    EXPECT_EQ(f.gm().infiniteSeeds, on);
    EXPECT_EQ(f.pc().seeds, on ? 999 : 0);
}

TEST(ItemCrown, ShowsTheCrownAndGivesUnlimitedSeeds) {
    GameFixture f({CrownRow()});
    f.StartPlay();
    ASSERT_FALSE(f.gm().uiCrownImage->enabled());
    f.Hop(Right);
    ExpectCrown(f, true);
    EXPECT_FALSE(f.pc().accessAnimator->GetBool("halo"));
    EXPECT_EQ(f.gm().seedsTMP->text(), "+");
}

// The item's crown is for the try it was found in: a restart, a death or another level ends it.
TEST(ItemCrown, LastsOnlyForTheTryItWasFoundIn) {
    const struct {
        const char* name;
        void (*end)(GameFixture&);
    } cases[] = {
        {"restart", [](GameFixture& f) { f.Press(A); }},
        {"death",
         [](GameFixture& f) {
             f.Hop(Right);  // into the water: no dash lands there
             f.Seconds(1.6f);
         }},
        {"another level", [](GameFixture& f) { f.um().LoadLevelNumber(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f({CrownRow(), CrownRow()});
        f.StartPlay();
        f.Hop(Right);
        ASSERT_TRUE(f.gm().infiniteSeeds);
        c.end(f);
        f.Frame();
        ExpectCrown(f, false);
        EXPECT_EQ(f.gm().seedsTMP->text(), "0");
        EXPECT_TRUE(ItemObject(f, 0).activeSelf()) << "and the item is back on the board";
    }
}

// The crown of a finished game is not the item's: ending the item's effect never takes it off.
TEST(ItemCrown, EndingItLeavesTheCrownPutOnWithB) {
    PlayerData completed;
    completed.coins = 3;
    completed.gameCompleted = true;
    // B before the item; and the item first, then B takes it off and puts the crown on again.
    const std::vector<std::vector<Action>> orders = {{B, Right}, {Right, B, B}};
    for (const std::vector<Action>& order : orders) {
        SCOPED_TRACE(testing::PrintToString(order.size()) + " presses");
        GameFixture f({CrownRow()}, {.progress = completed});
        f.StartPlay();
        for (Action press : order) {
            f.Hop(press);
        }
        ASSERT_EQ(f.pc().x, 2);
        ASSERT_TRUE(f.gm().infiniteSeeds);
        f.Press(A);
        f.Frame();
        ExpectCrown(f, true);
    }
}

TEST(ItemCrown, WinningTheLastLevelWearingItStillUnlocksTheCrown) {
    GameFixture f(
        {BoardLevel({{4, "~ S = N ~ ~ ~ ~ ~ ~"}}, "egg x=2 y=4\nitem itemID=crown x=2 y=4\n")});
    f.StartPlay();
    f.Hop(Right);
    ASSERT_TRUE(f.gm().infiniteSeeds);
    f.Hop(Right);
    f.Seconds(1.6f);
    ASSERT_TRUE(f.gm().playerData.gameCompleted);
    EXPECT_TRUE(f.gm().infiniteSeeds) << "the crown of the finished game is on";
    EXPECT_TRUE(f.gm().uiCrownImage->enabled());
    f.Seconds(1.3f);
    ResetTry(f);
    EXPECT_TRUE(f.gm().infiniteSeeds) << "and it is no item's, so the reset keeps it";
}

TEST(ItemReset, EveryActiveItemIsBackAndUnfound) {
    GameFixture f({BoardLevel({{4, "~ S = = ~ ~ ~ ~ ~ ~"}},
                              "item itemID=apple x=2 y=4\nitem itemID=seeds x=3 y=4\n")});
    f.StartPlay();
    f.Hop(Right);
    f.Hop(Right);
    ASSERT_TRUE(f.im().lvlItmArray[0].found);
    ASSERT_TRUE(f.im().lvlItmArray[1].found);
    ResetTry(f);
    for (int slot : {0, 1}) {
        EXPECT_FALSE(f.im().lvlItmArray[static_cast<std::size_t>(slot)].found) << slot;
        EXPECT_TRUE(ItemObject(f, slot).activeSelf()) << slot;
    }
    EXPECT_EQ(ItemObject(f, 0).localPosition(), CellPosition(2, 4));
    EXPECT_EQ(ItemObject(f, 1).localPosition(), CellPosition(3, 4));
    EXPECT_FALSE(ItemObject(f, 2).activeSelf()) << "slots the level leaves empty stay hidden";
    EXPECT_FALSE(ItemObject(f, 3).activeSelf());
}

TEST(ItemReset, ALevelWithoutActiveItemsHasNone) {
    GameFixture f({BoardLevel({{4, "~ S = = ~ ~ ~ ~ ~ ~"}})});
    f.StartPlay();
    EXPECT_FALSE(f.im().hasItems);
    f.Hop(Right);
    EXPECT_EQ(f.pc().seeds, 0);
}

TEST(ItemMirror, AnItemRecordedOnColumnOneStandsOnColumnEight) {
    PlayerData progress;
    progress.coins = 3;
    progress.flipX = true;
    GameOptions options;
    options.progress = progress;
    GameFixture f({BoardLevel({{4, "~ S = = ~ ~ ~ ~ ~ ~"}}, "item itemID=apple x=1 y=4\n")},
                  options);
    f.Boot();
    EXPECT_EQ(f.im().lvlItmArray[0].x, 8);
    EXPECT_EQ(f.im().lvlItmArray[0].y, 4);
    EXPECT_EQ(ItemObject(f, 0).localPosition(), CellPosition(8, 4));
}

}  // namespace
}  // namespace nw::test
