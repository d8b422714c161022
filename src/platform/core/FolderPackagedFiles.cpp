/*
 * Serves packaged files straight from one folder on disk. Two listings split its entries between
 * them by the same test: regular files go to RootNames, the rest to OddRootEntries with a reason.
 * Reading is left to ReadWholeFile.
 */
#include "platform/core/FolderPackagedFiles.h"

#include <system_error>

#include "platform/core/FileReader.h"

namespace nw {

namespace {

// Why an entry that is not a regular file (after following links) is no file to read.
std::string WhyNotAFile(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    // is_symlink looks at the link itself while exists follows it, so both together pick out a
    // link that leads nowhere.
    if (entry.is_symlink(error) && !entry.exists(error)) {
        return "a link to '" + std::filesystem::read_symlink(entry.path(), error).string() +
               "', which does not exist";
    }
    if (entry.is_directory(error)) {
        return "a folder";
    }
    if (entry.is_fifo(error)) {
        return "a FIFO";
    }
    return "not a regular file";
}

}  // namespace

std::vector<std::string> FolderPackagedFiles::RootNames() const {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(root_, error);
    if (error) {
        return names;
    }
    for (const auto& entry : entries) {
        std::error_code kindError;
        // Follows links, so a link to a regular file is listed under the link's own name. An entry
        // that cannot be examined gives false and is left out.
        if (entry.is_regular_file(kindError)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

std::vector<PackagedFiles::Skipped> FolderPackagedFiles::OddRootEntries() const {
    std::vector<Skipped> odd;
    std::error_code error;
    std::filesystem::directory_iterator entries(root_, error);
    if (error) {
        return odd;
    }
    for (const auto& entry : entries) {
        std::error_code kindError;
        if (!entry.is_regular_file(kindError)) {
            odd.push_back({entry.path().filename().string(), WhyNotAFile(entry)});
        }
    }
    return odd;
}

Result<PackagedFiles::Bytes, std::string> FolderPackagedFiles::ReadPlainName(
    std::string_view name, std::size_t maxBytes) const {
    // Relies on a plain name: joining an absolute path would replace root_ altogether.
    auto bytes = ReadWholeFile(root_ / std::string(name), maxBytes);
    if (!bytes) {
        // Only the text goes on; the failure's kind is dropped here.
        return Fail(bytes.error().message);
    }
    return std::move(*bytes);
}

}  // namespace nw
