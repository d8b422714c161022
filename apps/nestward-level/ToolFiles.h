#pragma once
// File access for the level tool: whole-file reads with a size cap, and writes that never leave
// a half-written file behind (a temporary file in the same folder, renamed into place).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace nw {

// Level and progress files are a few kilobytes; anything far larger is not one of ours.
inline constexpr std::size_t kMaxInputBytes = 16u << 20;

// The file's bytes, or a message that says why they cannot be had ("no such file", ...).
Result<std::vector<std::byte>, std::string> ReadWholeFile(const std::string& path);

// Writes bytes to path through a temporary file beside it; on failure the temporary file is
// removed, any earlier file at path is left as it was, and the message says what failed.
std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::span<const std::byte> bytes);

}  // namespace nw
