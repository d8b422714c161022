#pragma once
// What the game asked of the platform during one frame, as the runner's dump lists it.

#include <string>
#include <vector>

namespace nw {

struct FrameRecord {
    std::vector<std::string> sounds;   // clip names played, in order
    std::vector<std::string> haptics;  // pulse names, in order
    std::vector<std::string> log;      // log lines, in order
};

}  // namespace nw
