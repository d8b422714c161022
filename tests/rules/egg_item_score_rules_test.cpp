// The eggs' order and losses, the items' seeds, the percent, the end of a try and the medals.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "rules/Eggs.h"
#include "rules/Items.h"
#include "rules/Score.h"

namespace nw::rules {
namespace {

TEST(EggRules, MeetingAnEggPicksItUpOrSwapsTheOneCarried) {
    EXPECT_EQ(MeetEgg(false), EggMeeting::PickUp);
    EXPECT_EQ(MeetEgg(true), EggMeeting::Swap);
}

TEST(EggRules, AnEggIsLostOnWaterOrSunkenGrassOnly) {
    struct Case {
        Tag tag;
        bool grassSunk;
        bool lost;
    };
    const Case cases[] = {
        {Tag::Water, false, true},  // a pad under, or water left by a swap
        {Tag::Grass, true, true},   // sunk grass that still reads as grass
        {Tag::LogX, true, true},    // a fallen log over grass that has sunk
        {Tag::Grass, false, false}, {Tag::Pad, false, false},    {Tag::Rock, false, false},
        {Tag::Start, false, false}, {Tag::Target, false, false}, {Tag::LogY, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EggLostOn(c.tag, c.grassSunk), c.lost)
            << TagName(c.tag) << (c.grassSunk ? " over sunk grass" : "");
    }
}

// Plays deliveries of these slots as the game counts them; true when all kept the order.
bool DeliveredInOrder(const std::vector<int>& slots) {
    int inOrder = 0;
    bool kept = true;
    for (const int slot : slots) {
        if (IsNextInOrder(slot, inOrder, kept)) {
            inOrder = slot + 1;
        } else {
            kept = false;
        }
    }
    return kept && inOrder == static_cast<int>(slots.size());
}

TEST(EggRules, TheOrderIsTheSlotsOrderAndOnceBrokenStaysBroken) {
    struct Case {
        std::vector<int> slots;
        bool inOrder;
    };
    const Case cases[] = {
        {{0}, true},           {{0, 1, 2, 3}, true}, {{1, 0}, false},
        {{0, 2, 1, 3}, false}, {{0, 2}, false},  // a slot left empty in between can never be
                                                 // delivered in order
        {{0, 1, 3, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeliveredInOrder(c.slots), c.inOrder) << ::testing::PrintToString(c.slots);
    }
    EXPECT_FALSE(IsNextInOrder(2, 2, false)) << "a broken order is not mended by the next egg";
}

TEST(ItemRules, EachItemIdHasItsKindAndGivesItsSeeds) {
    struct Case {
        int id;
        std::optional<ItemKind> kind;
        int seedsBefore;
        int seedsAfter;
    };
    const Case cases[] = {
        {0, ItemKind::SeedBag, 0, 5},  {0, ItemKind::SeedBag, 3, 8}, {1, ItemKind::Apple, 0, 10},
        {1, ItemKind::Apple, 98, 108}, {2, ItemKind::Crown, 0, 999}, {2, ItemKind::Crown, 12, 999},
        {-1, std::nullopt, 0, 0},      {3, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemKindOf(c.id), c.kind) << "id " << c.id;
        if (c.kind) {
            EXPECT_EQ(SeedsAfterItem(*c.kind, c.seedsBefore), c.seedsAfter) << "id " << c.id;
        }
    }
    EXPECT_FALSE(SpendsSeed(SeedsAfterItem(ItemKind::Crown, 0))) << "the crown's are never spent";
}

TEST(ScoreRules, EveryFullBoardCountsAsFullyCoveredAndNoEmptyOne) {
    for (int grass = 1; grass <= 100; ++grass) {
        const float full = PercentAfter(grass, grass);
        EXPECT_GT(full, 99.0f) << grass << " tiles";
        EXPECT_LT(full, 100.01f) << grass << " tiles";  // a float sum may end a hair over
        EXPECT_EQ(PercentShown(full, grass, grass), 100) << grass << " tiles";
        EXPECT_EQ(PercentAfter(0, grass), 0.0f) << grass << " tiles";
        // One tile short is never over 99 (so never perfect), down to 100 tiles.
        EXPECT_LE(PercentAfter(grass - 1, grass), 99.0f) << grass << " tiles";
    }
    EXPECT_EQ(PercentAfter(0, 0), 100.0f) << "a board without grass";
    EXPECT_EQ(PercentShown(PercentAfter(2, 3), 2, 3), 66);
}

TEST(ScoreRules, TheTryEndsByThePercentAndTheOrder) {
    struct Case {
        float percent;
        bool inOrder;
        TryResult result;
    };
    const Case cases[] = {
        {0.0f, true, TryResult::NoWin},       {0.5f, true, TryResult::WellDone},
        {99.0f, true, TryResult::WellDone},   {99.5f, true, TryResult::Perfect},
        {100.0f, false, TryResult::WellDone}, {100.0f, true, TryResult::Perfect},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResultOfTry(c.percent, c.inOrder), c.result)
            << c.percent << "%" << (c.inOrder ? " in order" : " out of order");
    }
}

TEST(ScoreRules, MedalsByTheBestPercent) {
    struct Case {
        float best;
        int atLevelEnd;
        int inMenu;  // the menu cuts the percent down to a whole one first
    };
    const Case cases[] = {
        {0.0f, kNoMedal, kNoMedal},        {75.0f, kNoMedal, kNoMedal},
        {75.9f, kSilverMedal, kNoMedal},   {76.0f, kSilverMedal, kSilverMedal},
        {99.0f, kSilverMedal, kGoldMedal}, {99.5f, kGoldMedal, kGoldMedal},
        {100.0f, kGoldMedal, kGoldMedal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MedalOfBest(c.best), c.atLevelEnd) << c.best;
        EXPECT_EQ(MedalOfWholePercent(c.best), c.inMenu) << c.best;
    }
}

}  // namespace
}  // namespace nw::rules
