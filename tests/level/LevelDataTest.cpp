// The two level constructors and the random fill.

#include "level/LevelData.h"

#include <gtest/gtest.h>

#include <map>

#include "level/PerlinNoise.h"
#include "platform/core/Random.h"

namespace nw {
namespace {

// The 9 is the last index of a 10 by 10 grid, so this holds for 36 cells.
bool OnBorder(int x, int y) {
    return x == 0 || y == 0 || x == 9 || y == 9;
}

// The moat and the two corners every fresh level has.
void ExpectMoatAndCorners(const TileGrid& grid) {
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            // The corners are tested before the edge rule because they lie on the border too.
            // Inner cells match no branch and are left to the caller.
            if (x == 0 && y == 0) {
                EXPECT_EQ(grid.at(x, y), 1);
            } else if (x == 9 && y == 9) {
                EXPECT_EQ(grid.at(x, y), 2);
            } else if (OnBorder(x, y)) {
                EXPECT_EQ(grid.at(x, y), 0) << "edge cell " << x << "," << y;
            }
        }
    }
}

// Only codes that occur get an entry, so comparing the whole map also proves that no other code is
// in the grid.
std::map<int, int> CountCodes(const TileGrid& grid) {
    std::map<int, int> counts;
    for (int code : grid.cells) {
        ++counts[code];
    }
    return counts;
}

TEST(LevelDataDefault, GridIsGrassInsideAMoat) {
    const LevelData level;
    ASSERT_TRUE(level.tileData.has_value());
    ASSERT_EQ(level.tileData->width, 10);
    ASSERT_EQ(level.tileData->height, 10);
    ExpectMoatAndCorners(*level.tileData);
    // The border has 36 cells, 34 of them water once the two corners are taken out, and the inside
    // is 8 times 8, or 64, cells of grass.
    EXPECT_EQ(CountCodes(*level.tileData), (std::map<int, int>{{0, 34}, {1, 1}, {2, 1}, {3, 64}}));
}

TEST(LevelDataDefault, FieldsEggsAndItems) {
    const LevelData level;
    EXPECT_EQ(level.fileName, "Filename");
    EXPECT_EQ(level.levelName, "New Level");
    EXPECT_EQ(level.author, "Pondo");
    EXPECT_EQ(level.timeLimit, 60);
    EXPECT_EQ(level.floorMatID, 0);
    EXPECT_EQ(level.skinID, 0);
    EXPECT_EQ(level.camRotation, 0);
    EXPECT_EQ(level.cameraZoom, 70);
    EXPECT_EQ(level.camNudgeX, 80);
    EXPECT_EQ(level.camNudgeZ, 80);
    EXPECT_EQ(level.startRot, 90);
    EXPECT_TRUE(level.hasSeeds);
    ASSERT_TRUE(level.eggData.has_value());
    ASSERT_EQ(level.eggData->size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Egg i sits on the diagonal at (i + 1, i + 1), so the first one is at (1, 1), just inside
        // the moat, and none is active.
        EXPECT_EQ((*level.eggData)[static_cast<std::size_t>(i)], (EggData{i, i + 1, i + 1, false}));
    }
    ASSERT_TRUE(level.itemData.has_value());
    ASSERT_EQ(level.itemData->size(), 4u);
    for (const ItemData& item : *level.itemData) {
        // The name is lower-case here but "Item" from the random constructor. Both spellings end
        // up in stored files, so they are pinned separately.
        EXPECT_EQ(item, (ItemData{"item", std::nullopt, 0, 0, 0, false, false}));
    }
}

TEST(LevelDataRandom, FieldsDifferFromTheDefaultOnlyWhereTheyShould) {
    Random random(3);
    const LevelData level(7, random);
    EXPECT_EQ(level.fileName, "RND_filename");
    EXPECT_EQ(level.levelName, "RND Level");
    EXPECT_EQ(level.author, "Pondo");
    EXPECT_EQ(level.cameraZoom, 70);
    EXPECT_EQ(level.startRot, 90);
    // Eight eggs is not 7 + 1: the argument has no effect, as the comparison of 7 with 0 further
    // down shows.
    ASSERT_EQ(level.eggData->size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ((*level.eggData)[static_cast<std::size_t>(i)], (EggData{i, i + 1, i + 1, false}));
    }
    ASSERT_EQ(level.itemData->size(), 4u);
    for (const ItemData& item : *level.itemData) {
        EXPECT_EQ(item, (ItemData{"Item", std::nullopt, 0, 0, 0, false, false}));
    }
}

TEST(LevelDataRandom, GridHoldsOnlyWaterAndGrassInsideTheMoat) {
    // One source serves all fifty levels, so each level continues the sequence and gets its own
    // noise origin.
    Random random(11);
    for (int level = 0; level < 50; ++level) {
        const LevelData made(level, random);
        ExpectMoatAndCorners(*made.tileData);
        for (int x = 1; x < 9; ++x) {
            for (int y = 1; y < 9; ++y) {
                const int code = made.tileData->at(x, y);
                EXPECT_TRUE(code == 0 || code == 3) << code << " at " << x << "," << y;
            }
        }
    }
}

TEST(LevelDataRandom, DrawsExactlyTwoNumbers) {
    Random random(5);
    const LevelData first(0, random);
    // Draws counts from the creation of the source, hence 2 and then 4. One draw more or fewer
    // would shift every later number taken from a shared source.
    EXPECT_EQ(random.Draws(), 2u);
    const LevelData second(7, random);
    EXPECT_EQ(random.Draws(), 4u);
}

TEST(LevelDataRandom, ArgumentChangesNothingButTheDrawsDo) {
    Random a(21);
    Random b(21);
    // Both sources have made two draws after this line, whichever argument was passed.
    EXPECT_EQ(LevelData(7, a), LevelData(0, b)) << "same seed, different argument";
    // Two levels from one source almost always differ; over ten pairs at least one must.
    int differing = 0;
    for (int i = 0; i < 10; ++i) {
        // Both levels draw from the same source, and the language leaves open which is built
        // first. That does not matter, because the comparison gives the same answer either way
        // round.
        differing += LevelData(0, a).tileData != LevelData(0, a).tileData ? 1 : 0;
    }
    EXPECT_GT(differing, 0);
}

TEST(LevelDataRandom, InnerCellsFollowTheNoiseThreshold) {
    // Replay the two draws and check each inner cell against the noise at its sample point.
    Random random(8);
    Random replay(8);
    const LevelData level(1, random);
    // The draws must be replayed in the constructor's order, X before Z; swapped, the two origins
    // would trade places and the cells would no longer match.
    const float originX = replay.Range(0.0f, 999.0f);
    const float originZ = replay.Range(0.0f, 999.0f);
    for (int x = 1; x < 9; ++x) {
        for (int y = 1; y < 9; ++y) {
            // Neighbouring cells are two noise units apart, so cell (3, 5) is sampled at originX +
            // 6 and originZ + 10.
            const float n = PerlinNoise::Noise01(originX + 2.0f * static_cast<float>(x),
                                                 originZ + 2.0f * static_cast<float>(y));
            // A value of exactly 0.5 counts as grass, since only values below it turn to water.
            EXPECT_EQ(level.tileData->at(x, y), n < 0.5f ? 0 : 3);
        }
    }
}

TEST(LevelDataBlank, EverythingZeroOrNull) {
    const LevelData blank = LevelData::Blank();
    // These test whether the optionals hold a value, so even an empty string or an empty list
    // would fail here.
    EXPECT_FALSE(blank.author || blank.levelName || blank.fileName);
    EXPECT_FALSE(blank.eggData || blank.itemData || blank.tileData);
    EXPECT_EQ(blank.cameraZoom, 0);
    EXPECT_EQ(blank.startRot, 0);
    EXPECT_FALSE(blank.hasSeeds);
}

TEST(PerlinNoise, StaysInRangeIsZeroOnTheLatticeAndVaries) {
    // The two start at the far ends of the range, so the first sample is sure to replace them or
    // equal them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        // Runs from -700 to about 780, so negative coordinates are covered as well. The step of
        // 0.37 keeps most samples off whole numbers, where the noise is flat at its midpoint.
        const float x = static_cast<float>(i) * 0.37f - 700.0f;
        const float y = static_cast<float>(i % 97) * 1.13f;
        const float n = PerlinNoise::Noise01(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
    // Perlin noise is zero at whole coordinates, and mapped to the range 0 to 1 that becomes
    // exactly 0.5, also for a negative coordinate.
    EXPECT_EQ(PerlinNoise::Noise01(12.0f, -5.0f), 0.5f);
    // Smooth: a tiny step changes the value a little.
    EXPECT_NEAR(PerlinNoise::Noise01(3.3f, 4.4f), PerlinNoise::Noise01(3.3001f, 4.4f), 0.001f);
}

}  // namespace
}  // namespace nw
