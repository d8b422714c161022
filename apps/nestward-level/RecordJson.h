#pragma once
// JSON views of the two stored records, for the level tool's dump: every field in stored order,
// null where the record holds null. Floats print in the shortest form that reads back to the
// same float; NaN and the infinities, which JSON cannot spell, print as the strings "NaN",
// "Infinity" and "-Infinity". The grid prints as rows: "rows"[y][x].

#include <string>

#include "level/LevelData.h"
#include "progress/PlayerData.h"

namespace nw {

std::string LevelDataJson(const LevelData& level);
std::string PlayerDataJson(const PlayerData& player);

// The shortest decimal text that reads back as exactly this float.
std::string ShortestFloat(float value);

}  // namespace nw
