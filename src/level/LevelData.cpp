/*
 * Builds level records in memory: a plain one, a random one and a blank one for the decoder. The
 * first two fill the shared fields, which also creates the grid, then paint all tiles, and finally
 * lay the water border with the start and nest corners over the result.
 */
#include "level/LevelData.h"

#include "level/PerlinNoise.h"
#include "platform/core/Random.h"

namespace nw {

namespace {

constexpr int kGridSize = 10;
constexpr int kDefaultBrush = 3;  // grass
constexpr int kMoatBrush = 0;     // water
constexpr int kStartBrush = 1;
constexpr int kTargetBrush = 2;
constexpr int kRandomBrush = 3;
// Neighbouring tiles sample the noise 2 units apart, so the ten tiles of a side span 18 units.
constexpr float kNoiseStep = 2.0f;
constexpr float kNoiseOriginMax = 999.0f;
constexpr float kNoiseThreshold = 0.5f;

// Fields the two constructors share.
void SetCommonFields(LevelData& level, int eggCount, const char* itemName) {
    level.author = "Pondo";
    level.timeLimit = 60;
    level.floorMatID = 0;
    level.skinID = 0;
    level.cameraZoom = 70;
    level.camRotation = 0;
    level.camNudgeX = 80;
    level.camNudgeZ = 80;
    level.startRot = 90;
    level.hasSeeds = true;
    level.eggData.emplace();
    for (int i = 0; i < eggCount; ++i) {
        // Places the inactive eggs along the diagonal: egg 0 at (1, 1), and with eight eggs the
        // last at (8, 8), still on the board.
        level.eggData->push_back(EggData{i, i + 1, i + 1, false});
    }
    level.itemData.emplace();
    for (int i = 0; i < 4; ++i) {
        ItemData item;
        item.itemName = itemName;
        level.itemData->push_back(item);
    }
    // The fill methods write through tileData, so the grid has to exist before they run.
    level.tileData = TileGrid(kGridSize, kGridSize);
}

}  // namespace

LevelData::LevelData() {
    fileName = "Filename";
    levelName = "New Level";
    SetCommonFields(*this, 4, "item");
    FillTileArray(kDefaultBrush);
}

LevelData::LevelData(int /*rnd: choosing this constructor is what counts*/, Random& random) {
    fileName = "RND_filename";
    levelName = "RND Level";
    SetCommonFields(*this, 8, "Item");
    FillTileArrayRND(random);
}

LevelData LevelData::Blank() {
    return LevelData(BlankTag{});
}

void LevelData::FillTileArray(int brushNumber) {
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
            tileData->at(x, y) = brushNumber;
        }
    }
    CreateMoat();
}

void LevelData::FillTileArrayRND(Random& random) {
    // The two draws are separate statements to fix their order; swapping them would give another
    // level from the same random state.
    const float originX = random.Range(0.0f, kNoiseOriginMax);
    const float originZ = random.Range(0.0f, kNoiseOriginMax);
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
            const float noise = PerlinNoise::Noise01(originX + kNoiseStep * static_cast<float>(x),
                                                     originZ + kNoiseStep * static_cast<float>(y));
            // Noise of exactly 0.5 becomes grass, as only lower values turn to water.
            tileData->at(x, y) = noise < kNoiseThreshold ? kMoatBrush : kRandomBrush;
        }
    }
    CreateMoat();
}

void LevelData::CreateMoat() {
    for (int i = 0; i < kGridSize; ++i) {
        tileData->at(i, 0) = kMoatBrush;
        tileData->at(i, kGridSize - 1) = kMoatBrush;
        tileData->at(0, i) = kMoatBrush;
        tileData->at(kGridSize - 1, i) = kMoatBrush;
    }
    // The corners come after the loop, which has just put water on them: start at (0, 0), nest at
    // (9, 9).
    tileData->at(0, 0) = kStartBrush;
    tileData->at(kGridSize - 1, kGridSize - 1) = kTargetBrush;
}

}  // namespace nw
