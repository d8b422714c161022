/*
 * Orders names by folded letters, with plain order settling names that fold alike, and sorts lists
 * by that rule.
 */
#include "platform/core/NameOrder.h"

#include <algorithm>

namespace nw {

char FoldToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool FoldedNameLess(std::string_view a, std::string_view b) {
    const auto folded = [](char x, char y) {
        // Compared as unsigned char, so bytes above 127 sort after ASCII whether or not char is
        // signed.
        return static_cast<unsigned char>(FoldToUpper(x)) <
               static_cast<unsigned char>(FoldToUpper(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) {
        return true;
    }
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) {
        return false;
    }
    // Reached only when neither folded form is less: "A.dat" then precedes "a.dat".
    return a < b;
}

void SortByFoldedName(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return FoldedNameLess(a, b); });
}

}  // namespace nw
