/*
 * Lists and reads packaged files on top of the virtual calls that a backend supplies. Both
 * listings filter the backend's entries by pattern and then sort them, since the backend may
 * return them in any order.
 */
#include "platform/core/PackagedFiles.h"

#include <algorithm>

#include "platform/core/FileName.h"
#include "platform/core/GlobPattern.h"
#include "platform/core/NameOrder.h"

namespace nw {

std::vector<std::string> PackagedFiles::List(std::string_view pattern) const {
    std::vector<std::string> matches;
    for (std::string& name : RootNames()) {
        if (GlobMatches(pattern, name)) {
            // The loop owns the returned list, so a match can be moved out once it has been
            // tested.
            matches.push_back(std::move(name));
        }
    }
    SortByFoldedName(matches);
    return matches;
}

std::vector<PackagedFiles::Skipped> PackagedFiles::ListSkipped(std::string_view pattern) const {
    std::vector<Skipped> matches;
    for (Skipped& entry : OddRootEntries()) {
        if (GlobMatches(pattern, entry.name)) {
            matches.push_back(std::move(entry));
        }
    }
    std::sort(matches.begin(), matches.end(),
              [](const Skipped& a, const Skipped& b) { return FoldedNameLess(a.name, b.name); });
    return matches;
}

Result<PackagedFiles::Bytes, std::string> PackagedFiles::Read(std::string_view name,
                                                              std::size_t maxBytes) const {
    // ReadPlainName relies on this check having passed, so a refused name never reaches the
    // backend.
    if (auto refusal = CheckPlainFileName(name)) {
        return Fail("packaged file: " + *refusal);
    }
    return ReadPlainName(name, maxBytes);
}

}  // namespace nw
