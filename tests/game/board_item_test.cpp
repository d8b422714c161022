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

TEST(ItemCrown, ShowsTheCrownGivesUnlimitedSeedsAndKeepsThemAcrossAReset) {
    GameFixture f({BoardLevel({{4, "~ S = ~ ~ ~ ~ ~ ~ ~"}}, "item itemID=crown x=2 y=4\n")});
    f.StartPlay();
    ASSERT_FALSE(f.gm().uiCrownImage->enabled());
    f.Hop(Right);
    EXPECT_TRUE(f.gm().uiCrownImage->enabled());
    EXPECT_TRUE(f.pc().accessAnimator->GetBool("crown"));
    EXPECT_FALSE(f.pc().accessAnimator->GetBool("halo"));
    EXPECT_TRUE(f.gm().infiniteSeeds);
    EXPECT_EQ(f.pc().seeds, 999);
    EXPECT_EQ(f.gm().seedsTMP->text(), "+");
    ResetTry(f);
    EXPECT_EQ(f.pc().seeds, 999) << "the crown's seeds survive the reset";
    EXPECT_TRUE(f.im().lvlItmArray[0].sceneObject->activeSelf()) << "and the crown item is back";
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
