#pragma once
// Progress on one level, kept by catalogue position in PlayerData::levelInfo.

namespace nw {

struct LevelInfo {
    bool done = false;      // won at least once
    int tries = 0;          // the try number last shown on the level's counter
    float percent = 0.0f;   // best grass coverage of a won try, 0-100
    bool plus = false;      // won perfectly
    float bestTime = 0.0f;  // best perfect-win time at normal speed, seconds; 0 = none

    bool operator==(const LevelInfo&) const = default;
};

}  // namespace nw
