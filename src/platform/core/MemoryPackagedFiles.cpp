/*
 * Serves packaged files from a sorted map, where adding an existing name replaces its bytes and
 * failures are returned as messages.
 */
#include "platform/core/MemoryPackagedFiles.h"

namespace nw {

void MemoryPackagedFiles::Add(std::string name, std::string_view text) {
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    Add(std::move(name), Bytes(first, first + text.size()));
}

// Names come out in the map's sorted order, whatever order they were added in.
std::vector<std::string> MemoryPackagedFiles::RootNames() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) {
        if (name.find('/') == std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

Result<PackagedFiles::Bytes, std::string> MemoryPackagedFiles::ReadPlainName(
    std::string_view name, std::size_t maxBytes) const {
    const auto found = files_.find(name);
    if (found == files_.end()) {
        return Fail("'" + std::string(name) + "': no such file");
    }
    // The limit is inclusive: with maxBytes 4, a file of 4 bytes is read and one of 5 is refused.
    if (found->second.size() > maxBytes) {
        return Fail("'" + std::string(name) + "' holds " + std::to_string(found->second.size()) +
                    " bytes, more than " + std::to_string(maxBytes));
    }
    return found->second;
}

}  // namespace nw
