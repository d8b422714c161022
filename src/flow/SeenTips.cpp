/*
 * Keeps the set of seen tip names in memory and mirrors it to a small text file. The first query
 * reads the file, each new tip rewrites it from the whole set, and forgetting clears both copies.
 */
#include "flow/SeenTips.h"

#include <cstddef>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PersistentFolder.h"
#include "platform/core/Services.h"

namespace nw {

namespace {
constexpr std::size_t kMaxFileBytes = 4096;
}

void SeenTips::Load(PersistentFolder& folder) {
    // Set before the early returns, so a missing or unreadable file is tried once and then counts
    // as an empty set.
    loaded_ = true;
    seen_.clear();
    if (!folder.Exists(kFileName)) {
        return;
    }
    auto bytes = folder.Read(kFileName, kMaxFileBytes);
    if (!bytes) {
        return;
    }
    std::string line;
    for (std::byte b : *bytes) {
        const char c = static_cast<char>(b);
        if (c == '\n') {
            if (!line.empty()) {
                seen_.insert(line);
            }
            line.clear();
        } else {
            line += c;
        }
    }
    // The last name counts even without a newline after it: "a\nb" yields both a and b.
    if (!line.empty()) {
        seen_.insert(line);
    }
}

bool SeenTips::Seen(const Services& services, std::string_view tip) {
    if (!loaded_) {
        Load(*services.persistent);
    }
    return seen_.find(tip) != seen_.end();
}

void SeenTips::MarkSeen(const Services& services, std::string_view tip) {
    // This call also loads the file if needed, so the rewrite below carries the names of earlier
    // runs along.
    if (Seen(services, tip)) {
        return;
    }
    seen_.insert(std::string(tip));
    std::vector<std::byte> bytes;
    for (const std::string& name : seen_) {
        for (char c : name + "\n") {
            bytes.push_back(static_cast<std::byte>(c));
        }
    }
    PersistentFolder& folder = *services.persistent;
    auto written = folder.WriteAtomic(kFileName, bytes);
    if (!written) {
        services.log->Error("the seen tips were not saved in " + folder.path() + ": " +
                            written.error());
    }
}

void SeenTips::Forget(const Services& services) {
    seen_.clear();
    // The empty set counts as loaded, so a later query does not bring the names back from a file
    // that failed to go away.
    loaded_ = true;
    PersistentFolder& folder = *services.persistent;
    if (folder.Exists(kFileName)) {
        auto removed = folder.Remove(kFileName);
        if (!removed) {
            services.log->Error("the seen tips were not erased in " + folder.path() + ": " +
                                removed.error());
        }
    }
}

}  // namespace nw
