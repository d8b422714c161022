#pragma once
// The folders a run of the game reads and writes, chosen the same way by nestward-sim and by
// the on-screen game's screenshot mode.

#include <optional>
#include <string>

#include "TemporaryFolder.h"
#include "platform/core/Result.h"

namespace nw::sim {

// The packaged folder: the one next to the binary when installed, else the build's.
std::string DefaultPackagedFolder();

struct FolderError {
    int status = 1;  // 2: the folder asked for is unusable; 1: no temporary folder could be made
    std::string message;
};

// The folder asked for, made when missing.
Result<std::string, FolderError> UseDataFolder(const std::string& asked);
// The folder asked for (made when missing), else the temporary one.
Result<std::string, FolderError> ChooseDataFolder(const std::optional<std::string>& asked,
                                                  const TemporaryFolder& temporary);

}  // namespace nw::sim
