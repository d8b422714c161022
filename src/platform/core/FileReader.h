#pragma once
// Reads a whole file from disk; shared by the folders of packaged and persistent files.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace nw {

// The file's bytes, or a message naming the file and what went wrong. Reads only regular
// files, and never more than the file holds.
Result<std::vector<std::byte>, std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace nw
