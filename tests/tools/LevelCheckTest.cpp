/*
 * Tests the level checker by damaging a level known to be good and comparing the findings, as
 * formatted text, with the exact lines expected. Each table case changes a fresh copy of the good
 * level, so no case sees another's damage. The same table also tests HasErrors, which must be true
 * exactly when one of the expected lines is an error. Levels with more than four eggs are tested
 * separately, since the extra eggs draw warnings but must not make a level fail.
 */
#include "level/LevelCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SampleLevels.h"

namespace nw {
namespace {

// Comparing the printed lines tests severity, place, wording and order in one go. The order is the
// one CheckLevel returns, so reordering its checks breaks these tests.
std::vector<std::string> Formatted(const LevelData& level) {
    std::vector<std::string> lines;
    for (const Finding& finding : CheckLevel(level)) {
        lines.push_back(FormatFinding(finding));
    }
    return lines;
}

// The default level with its eggs laid out: a level that should draw no finding at all.
LevelData GoodLevel() {
    // The default level must already hold an egg list, since it is dereferenced here, with its
    // eggs on separate dry tiles: the cases below rely on egg 0 at (1, 1), egg 1 at (2, 2) and egg
    // 2 at (3, 3).
    LevelData level;
    for (EggData& egg : *level.eggData) {
        // Without an active egg the level would draw the "nothing to deliver" warning.
        egg.active = true;
    }
    return level;
}

TEST(LevelCheck, APlayableLevelHasNoFindings) {
    EXPECT_EQ(Formatted(GoodLevel()), std::vector<std::string>{});
}

TEST(LevelCheck, TheRandomLevelsExtraEggsAreWarningsNotErrors) {
    const std::vector<Finding> findings = CheckLevel(test::RandomLevel(3));
    EXPECT_FALSE(HasErrors(findings));
    const std::vector<std::string> lines = Formatted(test::RandomLevel(3));
    // Slots 4 to 7 must each have their own warning. The lines are searched for, not compared as a
    // whole, so other warnings about this level do not fail the test.
    for (int slot = 4; slot < 8; ++slot) {
        const std::string expected = "warning: egg " + std::to_string(slot) +
                                     ": ignored by the game (only slots 0-3 hold eggs)";
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
}

struct BadLevel {
    std::string name;
    // Edits the good level in place. It may reset the optional lists, but must not dereference one
    // it has reset.
    std::function<void(LevelData&)> damage;
    std::vector<std::string> findings;  // exactly these, in this order
};

TEST(LevelCheck, EveryViolationIsNamedWithItsPlace) {
    // One fault can have several findings. The 10 x 9 grid filled with code 3 has neither a start
    // nor a nest, so two warnings follow the size error. A missing grid gives its one error and
    // nothing about start, nest or the tiles under the eggs.
    const std::vector<BadLevel> cases{
        {"code out of range",
         [](LevelData& l) { l.tileData->at(3, 7) = 14; },
         {"error: tile (3, 7): brush code 14 is not 0-11"}},
        {"negative code",
         [](LevelData& l) { l.tileData->at(0, 9) = -1; },
         {"error: tile (0, 9): brush code -1 is not 0-11"}},
        {"grid too small",
         [](LevelData& l) { l.tileData = TileGrid(10, 9, 3); },
         {"error: tileData: the grid is 10 x 9, not 10 x 10",
          "warning: tileData: no start tile (S, code 1): the bird has nowhere to begin",
          "warning: tileData: no nest (N, code 2): no egg can be delivered"}},
        {"grid missing",
         [](LevelData& l) { l.tileData.reset(); },
         {"error: tileData: the grid is missing (null)"}},
        {"floor", [](LevelData& l) { l.floorMatID = 4; }, {"error: floorMatID: 4 is not 0-3"}},
        {"eggs missing",
         [](LevelData& l) { l.eggData.reset(); },
         {"error: eggData: the egg list is missing (null)"}},
        {"too few eggs",
         [](LevelData& l) { l.eggData->resize(3); },
         {"error: eggData: 3 entries; the game reads 4 egg slots"}},
        {"egg off the board",
         [](LevelData& l) {
             (*l.eggData)[2].x = 10;
             (*l.eggData)[2].y = -1;
         },
         {"error: egg 2: x 10 is not 0-9", "error: egg 2: y -1 is not 0-9"}},
        {"items missing",
         [](LevelData& l) { l.itemData.reset(); },
         {"error: itemData: the item list is missing (null)"}},
        {"five items",
         [](LevelData& l) { l.itemData->push_back(ItemData{}); },
         {"error: itemData: 5 entries; the game needs exactly 4"}},
        {"no items",
         [](LevelData& l) { l.itemData->clear(); },
         {"error: itemData: 0 entries; the game needs exactly 4"}},
        {"unknown item",
         [](LevelData& l) {
             (*l.itemData)[1].itemID = 3;
             (*l.itemData)[1].y = 12;
         },
         {"error: item 1: itemID 3 is not 0-2", "error: item 1: y 12 is not 0-9"}},
        {"no start",
         [](LevelData& l) { l.tileData->at(0, 0) = 3; },
         {"warning: tileData: no start tile (S, code 1): the bird has nowhere to begin"}},
        {"two starts",
         [](LevelData& l) { l.tileData->at(5, 5) = 1; },
         {"warning: tileData: 2 start tiles (S, code 1); one is enough"}},
        {"egg in water",
         [](LevelData& l) { l.tileData->at(2, 2) = 0; },
         {"warning: egg 1: lies on water at tile (2, 2)"}},
        {"egg on a log",
         [](LevelData& l) { l.tileData->at(3, 3) = 8; },
         {"warning: egg 2: lies on a tile the bird cannot step onto at tile (3, 3)"}},
        {"eggs share a tile",
         [](LevelData& l) {
             (*l.eggData)[3] = EggData{3, 1, 1, true};
         },
         {"warning: egg 3: shares tile (1, 1) with egg 0"}},
        {"no active egg",
         [](LevelData& l) {
             // One active egg is enough to silence this warning, so all of them are switched off.
             for (EggData& egg : *l.eggData) {
                 egg.active = false;
             }
         },
         {"warning: eggData: no active egg: there is nothing to deliver"}},
        {"active item in water",
         [](LevelData& l) { (*l.itemData)[0] = ItemData{"Seeds", {}, 0, 5, 0, false, true}; },
         {"warning: item 0: lies on water at tile (5, 0)"}},
        {"odd start facing",
         [](LevelData& l) { l.startRot = 45; },
         {"warning: startRot: 45 is not 0, 90, 180 or 270"}},
    };
    for (const BadLevel& bad : cases) {
        // Puts the case's name into any failure message, since all cases share the same two
        // expectations.
        SCOPED_TRACE(bad.name);
        LevelData level = GoodLevel();
        bad.damage(level);
        EXPECT_EQ(Formatted(level), bad.findings);
        // The expected result is worked out from the table, so a new case needs no extra flag. The
        // small grid has one error and two warnings, which counts as an error.
        const bool anyError =
            std::any_of(bad.findings.begin(), bad.findings.end(),
                        [](const std::string& f) { return f.starts_with("error"); });
        EXPECT_EQ(HasErrors(CheckLevel(level)), anyError);
    }
}

TEST(LevelCheck, IgnoredEggsAreNotCheckedFurther) {
    LevelData level = GoodLevel();
    // The fifth egg lands in slot 4 at (99, 99). In slots 0 to 3 those coordinates would be two
    // errors; here the only finding may be that the egg is ignored.
    level.eggData->push_back(EggData{4, 99, 99, true});
    EXPECT_EQ(
        Formatted(level),
        std::vector<std::string>{"warning: egg 4: ignored by the game (only slots 0-3 hold eggs)"});
}

}  // namespace
}  // namespace nw
