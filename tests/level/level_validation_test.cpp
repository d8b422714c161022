/*
 * Checks which defects in a level are reported as unplayable, and with what exact words. The tests
 * start from a default level, damage it or set its codes, and compare the result of
 * FindUnplayableFault with a message or with nullopt for a playable level. The allowed codes come
 * from the LevelLimits passed in, so the same level can pass under one set of counts and fail
 * under another.
 */
#include "level/LevelValidation.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nw {
namespace {

// The scene's counts: 12 tile templates, 4 floor materials, 3 item templates.
const LevelLimits kScene{};

// The damage cases below start from this same default level, so a fault in it would show up in all
// of them.
TEST(LevelValidation, TheDefaultLevelCanBePlayed) {
    EXPECT_EQ(FindUnplayableFault(LevelData(), kScene), std::nullopt);
}

// One way to change a default level, with the exact message expected. The apply functions reach
// straight into the grid, egg and item lists, which relies on the default level having all three.
struct Damage {
    const char* what;
    std::function<void(LevelData&)> apply;
    std::optional<std::string> fault;  // none: the game can still play it
};

TEST(LevelValidation, NamesTheFirstFaultThatWouldStopTheGame) {
    const std::vector<Damage> cases{
        {"no grid", [](LevelData& l) { l.tileData.reset(); },
         "tileData: the grid is missing (null)"},
        {"grid 10 x 9", [](LevelData& l) { l.tileData = TileGrid(10, 9, 3); },
         "tileData: the grid is 10 x 9, not 10 x 10"},
        {"grid 11 x 10", [](LevelData& l) { l.tileData = TileGrid(11, 10, 3); },
         "tileData: the grid is 11 x 10, not 10 x 10"},
        {"empty grid", [](LevelData& l) { l.tileData = TileGrid(0, 0); },
         "tileData: the grid is 0 x 0, not 10 x 10"},
        {"brush code past the templates", [](LevelData& l) { l.tileData->at(3, 7) = 12; },
         "tile (3, 7): brush code 12 is not 0-11"},
        {"negative brush code", [](LevelData& l) { l.tileData->at(9, 0) = -1; },
         "tile (9, 0): brush code -1 is not 0-11"},
        {"the first bad code in board order",
         [](LevelData& l) {
             // Two bad codes show the order of the scan. The first coordinate decides: (2, 8) is
             // reported before (5, 1), although its second coordinate is larger and it is set
             // later.
             l.tileData->at(5, 1) = 40;
             l.tileData->at(2, 8) = 41;
         },
         "tile (2, 8): brush code 41 is not 0-11"},
        {"floor material past the list", [](LevelData& l) { l.floorMatID = 4; },
         "floorMatID: 4 is not 0-3"},
        {"negative floor material", [](LevelData& l) { l.floorMatID = -2; },
         "floorMatID: -2 is not 0-3"},
        {"no egg list", [](LevelData& l) { l.eggData.reset(); },
         "eggData: the egg list is missing (null)"},
        {"no item list", [](LevelData& l) { l.itemData.reset(); },
         "itemData: the item list is missing (null)"},
        {"three items", [](LevelData& l) { l.itemData->resize(3); },
         "itemData: 3 entries; the game needs exactly 4"},
        {"no items", [](LevelData& l) { l.itemData->clear(); },
         "itemData: 0 entries; the game needs exactly 4"},
        {"item with no template", [](LevelData& l) { (*l.itemData)[2].itemID = 3; },
         "item 2: itemID 3 is not 0-2"},
        {"egg off the board", [](LevelData& l) { (*l.eggData)[3].x = 10; },
         "egg 3: x 10 is not 0-9"},
        {"inactive egg off the board",
         [](LevelData& l) {
             (*l.eggData)[0] = EggData{0, 0, -1, false};
         },
         "egg 0: y -1 is not 0-9"},
        {"item off the board", [](LevelData& l) { (*l.itemData)[1].y = 10; },
         "item 1: y 10 is not 0-9"},
        // What the game reads past: records it never looks at, and fewer eggs than slots.
        {"fifth item with no template and off the board",
         [](LevelData& l) {
             l.itemData->push_back(ItemData{"x", {}, 9, -5, 99, false, true});
         },
         std::nullopt},
        {"fifth egg off the board",
         [](LevelData& l) {
             l.eggData->push_back(EggData{0, 50, 50, true});
         },
         std::nullopt},
        {"two eggs", [](LevelData& l) { l.eggData->resize(2); }, std::nullopt},
        {"no eggs at all", [](LevelData& l) { l.eggData->clear(); }, std::nullopt},
        {"board without a start or a nest", [](LevelData& l) { *l.tileData = TileGrid(10, 10, 3); },
         std::nullopt},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh level for each case keeps one damage from hiding or adding to the next.
        LevelData level;
        c.apply(level);
        EXPECT_EQ(FindUnplayableFault(level, kScene), c.fault);
    }
}

// Sets a tile, an item and the floor to the highest codes the scene allows, then lowers one count
// at a time so that exactly one of them falls out of range.
TEST(LevelValidation, ChecksAgainstTheTemplatesTheSceneHas) {
    LevelData level;
    level.tileData->at(4, 4) = 11;
    (*level.itemData)[0].itemID = 2;
    level.floorMatID = 3;
    EXPECT_EQ(FindUnplayableFault(level, kScene), std::nullopt);

    // The counts stand in the order tiles, floor materials, item templates. With 11 tile templates
    // the codes end at 10, so code 11, valid under the scene's 12, is now refused.
    EXPECT_EQ(FindUnplayableFault(level, LevelLimits{11, 4, 3}),
              "tile (4, 4): brush code 11 is not 0-10");
    EXPECT_EQ(FindUnplayableFault(level, LevelLimits{12, 3, 3}), "floorMatID: 3 is not 0-2");
    EXPECT_EQ(FindUnplayableFault(level, LevelLimits{12, 4, 2}), "item 0: itemID 2 is not 0-1");
    // With a count of 0 there is no valid range to print, as 0-1 below zero would make "0--1", so
    // the message has its own wording.
    EXPECT_EQ(FindUnplayableFault(level, LevelLimits{12, 0, 3}),
              "floorMatID: 3 is not any code (there are none)");
}

}  // namespace
}  // namespace nw
