#pragma once
// How many tile templates, floor materials and item templates there are: a level's brush codes,
// floorMatID and itemIDs index them. The defaults are the game's own scene; the game passes the
// counts of the scene it runs.

namespace nw {

struct LevelLimits {
    int tileTemplates = 12;  // brush codes 0-11
    int floorMaterials = 4;  // floorMatID 0-3
    int itemTemplates = 3;   // itemID 0-2

    bool operator==(const LevelLimits&) const = default;
};

}  // namespace nw
