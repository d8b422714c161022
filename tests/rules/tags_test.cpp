// The tags and cell kinds of the board: what each brush code builds and the text its tiles carry.

#include <gtest/gtest.h>

#include <string_view>

#include "rules/CellKind.h"
#include "rules/Tag.h"

namespace nw::rules {
namespace {

struct BrushCase {
    int brush;
    std::string_view tag;  // the tile template's tag
    int logHeight;
};

TEST(CellKinds, EachBrushBuildsItsTileWithItsTag) {
    const BrushCase cases[] = {
        {0, "Water", 0}, {1, "Start", 0}, {2, "Target", 0},   {3, "Grass", 0},
        {4, "Rock", 0},  {5, "Pad", 0},   {6, "Block", 0},    {7, "Log", 1},
        {8, "Log", 2},   {9, "Log", 3},   {10, "Boulder", 0}, {11, "Untagged", 0},
    };
    for (const BrushCase& c : cases) {
        SCOPED_TRACE(c.brush);
        EXPECT_EQ(TagName(BuiltTag(CellKindOfBrush(c.brush))), c.tag);
        EXPECT_EQ(LogHeightOfBrush(c.brush), c.logHeight);
    }
}

TEST(Tags, EveryTagReadsBackFromItsTextAndOtherTextsAreUntagged) {
    for (int i = 0; i <= static_cast<int>(Tag::Boulder); ++i) {
        const Tag tag = static_cast<Tag>(i);
        EXPECT_EQ(TagNamed(TagName(tag)), tag) << TagName(tag);
    }
    for (std::string_view other : {"", "water", "Seeds", "LogZ"}) {
        EXPECT_EQ(TagNamed(other), Tag::Untagged) << other;
    }
}

}  // namespace
}  // namespace nw::rules
