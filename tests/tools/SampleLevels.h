#pragma once
// Level records that exercise the corners of the level source and the level file: the two
// constructors' levels, null and empty strings, null and empty lists, grids the game cannot
// play, strings that need escapes, extreme numbers.

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelData.h"
#include "platform/core/Random.h"

namespace nw::test {

inline LevelData RandomLevel(std::uint32_t seed) {
    Random random(seed);
    return LevelData(0, random);
}

inline LevelData NullStringsLevel() {
    LevelData level;
    level.author.reset();
    level.levelName = "";
    level.fileName.reset();
    (*level.itemData)[0].itemName.reset();
    (*level.itemData)[1].itemName = "";
    (*level.itemData)[1].itemDescription = "";
    (*level.itemData)[2].itemDescription = "a seed bag";
    return level;
}

inline LevelData EmptyListsLevel() {
    LevelData level;
    level.eggData.emplace();
    level.itemData.emplace();
    return level;
}

inline LevelData NullListsLevel() {
    LevelData level = LevelData::Blank();
    level.author = "blank";
    return level;
}

// Not 10 x 10 and with codes that have no tile: only the numeric board form can hold it.
inline LevelData OddGridLevel() {
    LevelData level;
    level.tileData = TileGrid(12, 7, 3);
    level.tileData->at(0, 0) = -3;
    level.tileData->at(11, 6) = 14;
    level.tileData->at(5, 2) = INT_MIN;
    return level;
}

inline LevelData OutOfRangeCodeLevel() {
    LevelData level;
    level.tileData->at(3, 7) = 14;
    return level;
}

inline LevelData TrickyStringsLevel() {
    LevelData level;
    level.author = "Quote \" backslash \\ hash # equals = colon :";
    level.levelName = "Line\nbreak\ttab\rreturn \x01\x7f control";
    level.fileName =
        "\xC3\x9Cn\xC3\xAF c\xC3\xB8"
        "de \xF0\x9F\x90\xA3";  // Ünï cøde, a chick
    (*level.itemData)[3].itemDescription = "  spaces kept  ";
    return level;
}

inline LevelData ExtremeNumbersLevel() {
    LevelData level;
    level.timeLimit = INT_MIN;
    level.skinID = INT_MAX;
    level.camNudgeX = -1;
    level.startRot = 270;
    level.hasSeeds = false;
    (*level.eggData)[2] = EggData{INT_MAX, INT_MIN, -7, true};
    (*level.itemData)[1] = ItemData{"Apple", "crunchy", 1, 4, 5, true, true};
    return level;
}

// A level of every tile, every egg slot and item used: what a designer writes.
inline LevelData EveryTileLevel() {
    LevelData level;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            level.tileData->at(x, y) = (x + 3 * y) % 12;
        }
    }
    level.eggData =
        std::vector<EggData>{{0, 1, 2, true}, {1, 3, 4, true}, {2, 5, 6, true}, {3, 7, 8, false}};
    return level;
}

// Lists shorter than the game's four slots, and one longer than a source may leave unwritten.
inline LevelData OddListsLevel() {
    LevelData level;
    level.eggData->resize(2);
    level.itemData->resize(1);
    for (int i = 0; i < 300; ++i) {
        level.eggData->push_back(EggData{i, i % 10, i / 30, i % 2 == 0});
    }
    return level;
}

inline std::vector<std::pair<std::string, LevelData>> AllSampleLevels() {
    return {
        {"default", LevelData()},
        {"random", RandomLevel(7)},
        {"random2", RandomLevel(12345)},
        {"nullStrings", NullStringsLevel()},
        {"emptyLists", EmptyListsLevel()},
        {"oddLists", OddListsLevel()},
        {"nullLists", NullListsLevel()},
        {"oddGrid", OddGridLevel()},
        {"outOfRangeCode", OutOfRangeCodeLevel()},
        {"trickyStrings", TrickyStringsLevel()},
        {"extremeNumbers", ExtremeNumbersLevel()},
        {"everyTile", EveryTileLevel()},
    };
}

}  // namespace nw::test
