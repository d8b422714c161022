// What the scene shows beyond colour: the eggs' order marks on the board and on the HUD.

#include <gtest/gtest.h>

#include "game/BoardKit.h"
#include "scene/EggOrderMarks.h"

namespace nw::test {
namespace {

// Checks that an egg's place in the order can be read without colour, from the dots on its shell
// and the number on its HUD icon. The tests start play, then look eggs and icons up by slot; slots
// count from 0 and marks from 1, so slot 2 shows three dots and a "3". A dot node that is missing
// counts as not showing.
int DotsShowing(GameObject& egg) {
    GameObject& shell = egg.child(0);
    int dots = 0;
    for (int dot = 0; dot < EggOrderMarks::kSlots; ++dot) {
        GameObject* mark = shell.Find("Dot" + std::to_string(dot));
        dots += mark && mark->activeSelf() ? 1 : 0;
    }
    return dots;
}

TEST(EggMarks, EachEggShowsAsManyDotsAsItsPlaceInTheOrderAndItsIconANumber) {
    GameFixture f({BoardLevel({{4, "~ S = = = = N ~ ~ ~"}},
                              "egg x=2 y=4\negg x=3 y=4\negg x=4 y=4\negg x=5 y=4")});
    f.StartPlay();
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(DotsShowing(EggObject(f, slot)), slot + 1) << "slot " << slot;
        GameObject& icon = EggIcon(f, slot).gameObject();
        const TextLabel* number = icon.child(0).GetComponent<TextLabel>();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text(), std::to_string(slot + 1));
        EXPECT_TRUE(number->isActiveAndEnabled());
    }
}

TEST(EggMarks, TheNumberOfAnIconHidesWithIt) {
    // One egg fills slot 0 only, which leaves icon 1 without an egg.
    GameFixture f({BoardLevel({{4, "~ S = = = = N ~ ~ ~"}}, "egg x=2 y=4")});
    f.StartPlay();
    const TextLabel* second = EggIcon(f, 1).gameObject().child(0).GetComponent<TextLabel>();
    EXPECT_FALSE(second->isActiveAndEnabled()) << "slot 1 has no egg in this level";
}

}  // namespace
}  // namespace nw::test
