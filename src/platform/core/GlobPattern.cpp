#include "platform/core/GlobPattern.h"

#include <cstddef>

#include "platform/core/NameOrder.h"

namespace nw {
namespace {

bool SameCharacter(char patternChar, char nameChar) {
    if (patternChar == '?') {
        return nameChar != '/';
    }
    return FoldToUpper(patternChar) == FoldToUpper(nameChar);
}

}  // namespace

// Greedy matching with one backtrack point: on a mismatch, the last '*' takes one more
// character. Linear in practice and never recursive, whatever the pattern.
bool GlobMatches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() && SameCharacter(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos && name[starName] != '/') {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace nw
