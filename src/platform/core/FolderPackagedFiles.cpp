#include "platform/core/FolderPackagedFiles.h"

#include <system_error>

#include "platform/core/FileReader.h"

namespace nw {

std::vector<std::string> FolderPackagedFiles::RootNames() const {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(root_, error);
    if (error) {
        return names;
    }
    for (const auto& entry : entries) {
        std::error_code kindError;
        if (entry.is_regular_file(kindError)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

Result<PackagedFiles::Bytes, std::string> FolderPackagedFiles::ReadPlainName(
    std::string_view name) const {
    return ReadWholeFile(root_ / std::string(name));
}

}  // namespace nw
