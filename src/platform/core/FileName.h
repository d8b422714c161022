#pragma once
// Checks a file name handed to a folder of files (packaged or persistent): a plain name in that
// folder, never a path that could lead out of it.

#include <optional>
#include <string>
#include <string_view>

namespace nw {

// Why `name` cannot be used as a file name directly in a folder, or none when it can.
// Refused: empty names, "." and "..", separators ('/' and '\\'), and NUL characters.
std::optional<std::string> CheckPlainFileName(std::string_view name);

}  // namespace nw
