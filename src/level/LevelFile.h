#pragma once
// Level files: one LevelData record in the stored object encoding (see docs/file-formats.md).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"
#include "level/NrbfDecodeError.h"
#include "level/NrbfKnownLayouts.h"
#include "platform/core/Result.h"

namespace nw {

// The largest level file the game reads. A real one holds a few kilobytes (a hundred tiles, a
// few eggs and items, short texts); anything past this is refused before it is read.
inline constexpr std::size_t kMaxLevelFileBytes = 1 << 20;

// The whole stream is decoded and checked before any field is set, so a failure leaves nothing
// half-read behind. The grid may have any rectangular size; the caller checks it is 10 x 10.
Result<LevelData, DecodeError> ReadLevel(std::span<const std::byte> bytes);

std::vector<std::byte> WriteLevel(const LevelData& level, std::string_view libraryName);

// The member lists of LevelData, EggData and ItemData as WriteLevel encodes them, which
// ReadLevel takes ready-made (nrbf::NrbfKnownLayouts).
const nrbf::NrbfKnownLayouts& LevelFileLayouts();

// The class name of a stream's root object ("LevelData", "PlayerData"), after checking the
// whole stream, so a tool can tell a level file from a progress file.
Result<std::string, DecodeError> PeekRootClass(std::span<const std::byte> bytes);

}  // namespace nw
