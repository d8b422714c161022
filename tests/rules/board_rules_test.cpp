// Log falls, landings, grass visits and the seed count.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "rules/Landing.h"
#include "rules/LogRules.h"
#include "rules/Seeds.h"
#include "rules/Timings.h"

namespace nw::rules {
namespace {

struct FallCase {
    // Rows are filled by position, so a field added in the middle shifts the values after it in
    // the table below.
    const char* what;
    int height;
    // The length also places the log, since the last tile listed lies at y = 9.
    std::vector<Tag> path;  // the tiles beyond the log, in the fall's direction
    bool falls;
    // Shows that the scan stops at the first refusal: the row with a block first has height 3 but
    // expects 1.
    int met;  // tiles looked at before the answer, the refusing one included
};

TEST(LogCanFall, ALogFallsOnlyAcrossGroundThatTakesIt) {
    const FallCase cases[] = {
        {"one tile of water", 1, {Tag::Water}, true, 1},
        {"three of grass, rock and the nest", 3, {Tag::Grass, Tag::Rock, Tag::Target}, true, 3},
        {"onto the start", 1, {Tag::Start}, true, 1},
        {"a pad second", 2, {Tag::Water, Tag::Pad}, false, 2},
        {"a block first", 3, {Tag::Block, Tag::Grass, Tag::Grass}, false, 1},
        {"another log", 1, {Tag::Log}, false, 1},
        {"a fallen log", 1, {Tag::LogX}, false, 1},
        {"sand", 1, {Tag::Untagged}, false, 1},
        {"past the edge", 3, {Tag::Grass}, false, 2},
    };
    for (const FallCase& c : cases) {
        // The log stands at (5, 8) and falls up the board, toward the edge at y = 9.
        const int x = 5;
        // One tile of path puts the log at y = 8, three put it at y = 6. In the last row the log
        // is at y = 8 with height 3: y = 9 is grass and y = 10 is refused, so 2 tiles are met.
        const int y = 9 - static_cast<int>(c.path.size());
        // Maps y + 1 to index 0 with no range check, so LogCanFall has to refuse a square past y =
        // 9 before asking for its tag.
        const auto tagAt = [&](int cx, int cy) -> std::optional<Tag> {
            EXPECT_EQ(cx, x);
            return c.path[static_cast<std::size_t>(cy - y - 1)];
        };
        int met = 0;
        const auto meet = [&](int, int) { ++met; };
        EXPECT_EQ(LogCanFall(x, y, StepOf(0), c.height, tagAt, meet), c.falls) << c.what;
        EXPECT_EQ(met, c.met) << c.what;
    }
}

TEST(LogCanFall, AMissingTileRefusesTheFall) {
    // With height 1 this single empty answer settles the result.
    const auto none = [](int, int) { return std::optional<Tag>(); };
    EXPECT_FALSE(LogCanFall(2, 2, StepOf(3), 1, none, [](int, int) {}));
}

TEST(Landing, EachTileDoesItsThingOnLanding) {
    // Keep the keys unique: a map silently drops a repeated tag, and its row would go untested.
    const std::map<Tag, Landing> expected = {
        {Tag::Pad, Landing::DipPad},       {Tag::Grass, Landing::VisitGrass},
        {Tag::Target, Landing::ReachNest}, {Tag::Water, Landing::Drown},
        {Tag::Rock, Landing::Nothing},     {Tag::Start, Landing::Nothing},
        {Tag::LogX, Landing::Nothing},     {Tag::Untagged, Landing::Nothing},
    };
    for (const auto& [tag, landing] : expected) {
        EXPECT_EQ(LandingOn(tag), landing) << TagName(tag);
    }
}

struct GrassCase {
    bool visited, hasSeed, sunk;
    int seeds;
    GrassVisit expected;
};

TEST(GrassVisit, FirstVisitThenTheSeedThenNothing) {
    // The rows fix a precedence. An unvisited tile gives FirstVisit even with a seed on it; after
    // that a seed is taken while fewer than 99 are held, even from sunk grass; sunk grass without
    // a seed drowns.
    const GrassCase cases[] = {
        {false, true, false, 0, GrassVisit::FirstVisit},
        {false, false, false, 99, GrassVisit::FirstVisit},
        {true, true, false, 0, GrassVisit::TakeSeed},
        {true, true, false, 98, GrassVisit::TakeSeed},
        {true, true, false, 99, GrassVisit::Nothing},
        {true, true, false, kCrownSeeds, GrassVisit::Nothing},
        {true, false, false, 3, GrassVisit::Nothing},
        {true, false, true, 3, GrassVisit::Drown},
        {true, true, true, 3, GrassVisit::TakeSeed},
    };
    for (const GrassCase& c : cases) {
        EXPECT_EQ(GrassVisitOf(c.visited, c.hasSeed, c.sunk, c.seeds), c.expected)
            << c.visited << c.hasSeed << c.sunk << " " << c.seeds;
    }
}

TEST(Seeds, NinetyNineAndMoreAreNeverSpent) {
    // Both ends of the spending range, 1 to 98, are checked together with their outer neighbours 0
    // and 99.
    const std::vector<std::pair<int, bool>> spends = {
        {0, false}, {1, true}, {98, true}, {99, false}, {kCrownSeeds, false}};
    for (const auto& [seeds, spent] : spends) {
        EXPECT_EQ(SpendsSeed(seeds), spent) << seeds;
    }
    // The tag follows the axis of the fall, x for the first step and y for the second.
    EXPECT_EQ(FallenLogTag(StepOf(1)), Tag::LogX);
    EXPECT_EQ(FallenLogTag(StepOf(2)), Tag::LogY);
}

TEST(Timings, ClipTimesCountInWholeFramesRoundedToTheNearest) {
    // At 60 frames a second 0.009 s is 0.54 of a frame and rounds to 1, while 0.008 s is 0.48 and
    // rounds to 0. The speeds are inverted to get the seconds per unit.
    const std::vector<std::pair<float, int>> frames = {{kPadTagWater, 30},
                                                       {kPadTagPad, 90},
                                                       {kBoulderTagWater, 36},
                                                       {1.0f / kMoveSpeed, 6},
                                                       {1.0f / kTileScaleSpeed, 120},
                                                       {0.0f, 0},
                                                       {0.009f, 1},
                                                       {0.008f, 0}};
    for (const auto& [seconds, count] : frames) {
        EXPECT_EQ(FramesOf(seconds), count) << seconds;
    }
    // The second argument replaces the default frame rate: 0.5 s at 30 a second is 15 frames.
    EXPECT_EQ(FramesOf(0.5f, 30), 15);
}

}  // namespace
}  // namespace nw::rules
