#pragma once
// The level source: a text form of LevelData that people write and edit by hand, compiled into
// level files by the level tool. The format is described in docs/level-source.md. Printing and
// reading back gives the same record, field for field, so a level file survives the trip to
// text and back byte for byte.

#include <string>
#include <string_view>

#include "level/LevelData.h"
#include "platform/core/Result.h"

namespace nw {

struct SourceError {
    int line = 0;      // 1-based; 0 when the problem is the source as a whole
    std::string text;  // the offending line as written
    std::string what;
};

// Reads a level source. Fields it leaves out take the documented defaults.
Result<LevelData, SourceError> ParseLevelSource(std::string_view source);

// Writes every field of the record, the board as a picture where it can be one.
std::string PrintLevelSource(const LevelData& level);

// "NAME:LINE: error: WHAT" and, on a second line, the line itself.
std::string FormatSourceError(const SourceError& error, std::string_view sourceName);

}  // namespace nw
