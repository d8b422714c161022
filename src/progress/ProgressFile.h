#pragma once
// The progress file's encoding: one PlayerData record in the stored object encoding (see
// docs/file-formats.md). Saving it to disk safely is the progress store's job, not this one's.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "level/NrbfDecodeError.h"
#include "level/NrbfKnownLayouts.h"
#include "platform/core/Result.h"
#include "progress/PlayerData.h"

namespace nw {

// The whole stream is decoded and checked before any field is set. levelInfo may hold any
// number of records; the store decides what to do with a count other than 64.
Result<PlayerData, DecodeError> ReadPlayerData(std::span<const std::byte> bytes);

// The member lists of PlayerData and LevelInfo as WritePlayerData encodes them, which
// ReadPlayerData takes ready-made (nrbf::NrbfKnownLayouts).
const nrbf::NrbfKnownLayouts& ProgressFileLayouts();

std::vector<std::byte> WritePlayerData(const PlayerData& player, std::string_view libraryName);

}  // namespace nw
