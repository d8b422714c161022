#include "TemporaryFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>

namespace nw::sim {

namespace fs = std::filesystem;

namespace {
// A folder in memory where the system has one: the game flushes each save to disk, and on a
// busy disk those flushes cost a scripted run more than all its frames.
constexpr const char* kMemoryFolder = "/dev/shm";

fs::path TemporaryRoot(std::error_code& error) {
    if (std::getenv("TMPDIR") == nullptr && access(kMemoryFolder, W_OK | X_OK) == 0 &&
        fs::is_directory(kMemoryFolder, error)) {
        return kMemoryFolder;
    }
    error.clear();
    return fs::temp_directory_path(error);
}
}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::error_code error;
    const fs::path root = TemporaryRoot(error);
    if (error) {
        return;
    }
    std::string pattern = (root / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

}  // namespace nw::sim
