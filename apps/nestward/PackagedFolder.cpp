/*
 * Picks the packaged folder and confirms that it is a directory.
 */
#include "PackagedFolder.h"

#include <filesystem>

#include "RunFolders.h"

namespace nw::app {

Result<std::string, std::string> FindPackagedFolder(const std::optional<std::string>& asked) {
    const std::string folder = asked.value_or(sim::DefaultPackagedFolder());
    std::error_code error;
    // With an error_code this does not throw; a path that cannot be examined is reported as
    // missing too.
    if (!std::filesystem::is_directory(folder, error)) {
        return Fail(
            "the packaged folder " + folder +
            " is missing (it holds the levels and the font; give another with --packaged DIR)");
    }
    return folder;
}

}  // namespace nw::app
