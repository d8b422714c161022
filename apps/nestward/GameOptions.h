#pragma once
// The game's command line:
//
//   nestward [--packaged DIR] [--data DIR] [--seed N] [--fullscreen]
//   nestward --screenshot FILE.png [--script FILE] [--frames N] [--size WxH]
//            [--packaged DIR] [--data DIR] [--seed N]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace nw::app {

struct GameOptions {
    std::optional<std::string> packaged;  // default: next to the binary, else the build's
    std::optional<std::string> data;      // default: the player's folder; a screenshot a fresh one
    std::optional<std::uint32_t> seed;    // default: the clock; a screenshot 1
    bool fullscreen = false;
    bool help = false;

    std::optional<std::string> screenshot;  // the PNG to write; set: the screenshot mode
    std::optional<std::string> script;      // "-": standard input
    std::optional<std::int64_t> frames;     // default: one past the script's last frame, at least 1
    int width = 1280;
    int height = 720;
};

// The largest picture a screenshot makes, a side.
inline constexpr int kMaxScreenshotSide = 4096;

Result<GameOptions, std::string> ParseGameOptions(const std::vector<std::string>& args);

inline constexpr const char* kGameUsage =
    "usage: nestward [--packaged DIR] [--data DIR] [--seed N] [--fullscreen]\n"
    "       nestward --screenshot FILE.png [--script FILE] [--frames N] [--size WxH]\n"
    "                [--packaged DIR] [--data DIR] [--seed N]\n";

}  // namespace nw::app
