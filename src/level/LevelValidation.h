#pragma once
// Whether the game can build and play a decoded level. A level file can decode cleanly yet
// hold values the board code indexes with (a brush code with no tile template, a grid that is
// not 10 x 10, an egg off the board); loading refuses such a level rather than crash or freeze.
// The rules are the level check's (LevelCheck), those of its errors that block play.

#include <optional>
#include <string>

#include "level/LevelData.h"
#include "level/LevelLimits.h"

namespace nw {

// The first fault that would crash or freeze the game, with its place ("tile (3, 7): brush
// code 14 is not 0-11"), or none when the level can be played.
std::optional<std::string> FindUnplayableFault(const LevelData& level, const LevelLimits& limits);

}  // namespace nw
