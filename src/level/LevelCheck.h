#pragma once
// Checks a level record against what the game needs before it builds a board: errors for
// anything that would break a load, warnings for records the game ignores and for boards that
// cannot be played as they stand. Every finding names its place (a tile, an egg slot, a field).
// Some errors break the level's rules yet the game could still run it (five item records, three
// egg records); the others are marked blocksPlay, and the game refuses to load such a level.

#include <string>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelLimits.h"

namespace nw {

enum class Severity { kError, kWarning };

struct Finding {
    Severity severity = Severity::kError;
    std::string place;  // "tile (3, 7)", "egg 2", "floorMatID", ...
    std::string what;
    bool blocksPlay = false;  // the game would crash or freeze on it: loading refuses the level

    bool operator==(const Finding&) const = default;
};

std::vector<Finding> CheckLevel(const LevelData& level, const LevelLimits& limits = {});

bool HasErrors(const std::vector<Finding>& findings);

// "error: tile (3, 7): brush code 14 is not 0-11"
std::string FormatFinding(const Finding& finding);

}  // namespace nw
