#include "TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>

namespace nw::sim {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::error_code error;
    const fs::path root = fs::temp_directory_path(error);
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
