#pragma once
// Reads a whole file from disk; shared by the folders of packaged and persistent files.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace nw {

// Why a file could not be read. The kinds call for different handling: a missing file is
// simply not there; one that cannot be opened (no permission, a folder or a FIFO in its place,
// a link that leads nowhere) may well be intact and must be left alone; one far larger than
// any file of ours was never one.
struct ReadFailure {
    enum class Kind { kMissing, kUnopenable, kTooLarge };
    Kind kind = Kind::kMissing;
    std::string message;  // names the file and says what is wrong
};

// The file's bytes, or why not. Reads only regular files, never blocks on a FIFO, refuses a
// file over `maxBytes` before reading it, and never holds more than `maxBytes` + one chunk
// even when the file grows while it is read.
Result<std::vector<std::byte>, ReadFailure> ReadWholeFile(const std::filesystem::path& path,
                                                          std::size_t maxBytes);

}  // namespace nw
