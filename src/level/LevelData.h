#pragma once
// One level: the grid of brush codes, the egg and item placements, the camera settings and the
// bird's start facing. Level files hold exactly one of these. Fields are in stored order.
//
// A record read from a file takes every field from the file, so the decoder starts from
// LevelData::Blank() (all zero, null strings and arrays) rather than from a constructor's defaults.

#include <optional>
#include <string>
#include <vector>

#include "level/EggData.h"
#include "level/ItemData.h"
#include "level/TileGrid.h"

namespace nw {

class Random;

struct LevelData {
    std::optional<std::string> author;
    std::optional<std::string> levelName;
    std::optional<std::string> fileName;
    int timeLimit = 0;
    int floorMatID = 0;
    int skinID = 0;
    int cameraZoom = 0;
    int camRotation = 0;
    int camNudgeX = 0;
    int camNudgeZ = 0;
    int startRot = 0;
    std::optional<std::vector<EggData>> eggData;
    std::optional<std::vector<ItemData>> itemData;
    bool hasSeeds = false;
    std::optional<TileGrid> tileData;

    // The plain default level: grass inside a moat, start and nest in opposite corners.
    LevelData();
    // A random level from 2-D Perlin noise. rnd is not consulted: choosing this constructor is
    // what makes the level random. Draws exactly two numbers from random.
    LevelData(int rnd, Random& random);

    // Every field zero, false or null: the starting point for a record read from a file.
    static LevelData Blank();

    bool operator==(const LevelData&) const = default;

  private:
    struct BlankTag {};
    explicit LevelData(BlankTag) {}

    void FillTileArray(int brushNumber);
    void FillTileArrayRND(Random& random);
    void CreateMoat();
};

}  // namespace nw
