#pragma once
// nestward-sim's command line:
//   nestward-sim [--packaged DIR] [--data DIR] [--script FILE] [--frames N] [--dt SECONDS]
//                [--seed N] [--android] [--mirror]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace nw::sim {

struct SimOptions {
    std::optional<std::string>
        packaged;  // default: the packaged folder next to the binary, else the build's
    std::optional<std::string> data;     // default: a new empty temporary folder
    std::optional<std::string> script;   // "-" reads standard input
    std::optional<std::int64_t> frames;  // default: one past the script's last frame
    float dt = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    bool android = false;
    bool mirror = false;  // play as a player who has finished the pack: levels are mirrored
};

Result<SimOptions, std::string> ParseSimOptions(const std::vector<std::string>& args);

inline constexpr const char* kSimUsage =
    "usage: nestward-sim [--packaged DIR] [--data DIR] [--script FILE] [--frames N] [--dt "
    "SECONDS]\n"
    "                    [--seed N] [--android] [--mirror]\n"
    "  --mirror  play as a player who has finished the game once (mirror mode): the progress\n"
    "            file in the data folder gets gameCompleted and flipX before start-up\n";

}  // namespace nw::sim
