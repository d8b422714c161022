#pragma once
// Checks a level record against what the game needs before it builds a board: errors for
// anything that would break a load, warnings for records the game ignores and for boards that
// cannot be played as they stand. Every finding names its place (a tile, an egg slot, a field).

#include <string>
#include <vector>

#include "level/LevelData.h"

namespace nw {

enum class Severity { kError, kWarning };

struct Finding {
    Severity severity = Severity::kError;
    std::string place;  // "tile (3, 7)", "egg 2", "floorMatID", ...
    std::string what;

    bool operator==(const Finding&) const = default;
};

std::vector<Finding> CheckLevel(const LevelData& level);

bool HasErrors(const std::vector<Finding>& findings);

// "error: tile (3, 7): brush code 14 is not 0-11"
std::string FormatFinding(const Finding& finding);

}  // namespace nw
