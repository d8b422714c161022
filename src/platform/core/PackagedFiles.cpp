#include "platform/core/PackagedFiles.h"

#include "platform/core/FileName.h"
#include "platform/core/GlobPattern.h"
#include "platform/core/NameOrder.h"

namespace nw {

std::vector<std::string> PackagedFiles::List(std::string_view pattern) const {
    std::vector<std::string> matches;
    for (std::string& name : RootNames()) {
        if (GlobMatches(pattern, name)) {
            matches.push_back(std::move(name));
        }
    }
    SortByFoldedName(matches);
    return matches;
}

Result<PackagedFiles::Bytes, std::string> PackagedFiles::Read(std::string_view name) const {
    if (auto refusal = CheckPlainFileName(name)) {
        return Fail("packaged file: " + *refusal);
    }
    return ReadPlainName(name);
}

}  // namespace nw
