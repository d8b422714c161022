#pragma once
// Finding the packaged folder the game reads its levels and font from, and saying clearly when
// it is not there.

#include <optional>
#include <string>

#include "platform/core/Result.h"

namespace nw::app {

// The folder asked for, else the one next to the binary (installed), else the build's. Fails
// with a message naming the folder when it does not exist.
Result<std::string, std::string> FindPackagedFolder(const std::optional<std::string>& asked);

}  // namespace nw::app
