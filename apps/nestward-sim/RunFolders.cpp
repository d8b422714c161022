/*
 * Resolves folders to path strings by asking the file system through std::error_code, so a failed
 * lookup becomes a fallback or a FolderError instead of an exception.
 */
#include "RunFolders.h"

#include <filesystem>

namespace nw::sim {

namespace fs = std::filesystem;

std::string DefaultPackagedFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Without /proc, or with no packaged folder beside the binary, control falls through to the
    // build's path.
    if (!error) {
        const fs::path beside = self.parent_path() / "packaged";
        if (fs::is_directory(beside, error)) {
            return beside.string();
        }
    }
    return NESTWARD_PACKAGED_DIR;
}

Result<std::string, FolderError> UseDataFolder(const std::string& asked) {
    std::error_code error;
    fs::create_directories(asked, error);
    // The folder test decides, not the error above: an existing folder passes, a regular file of
    // that name fails.
    if (!fs::is_directory(asked, error)) {
        return Fail(FolderError{2, "the data folder " + asked + " cannot be made"});
    }
    return asked;
}

Result<std::string, FolderError> ChooseDataFolder(const std::optional<std::string>& asked,
                                                  const TemporaryFolder& temporary) {
    if (asked) {
        return UseDataFolder(*asked);
    }
    if (temporary.path().empty()) {
        return Fail(FolderError{1, "no temporary data folder could be made"});
    }
    return temporary.path();
}

}  // namespace nw::sim
