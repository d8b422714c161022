#pragma once
// The order of the level catalogue: names compared character by character after folding ASCII
// letters to upper case, so "a.dat" comes before "B.dat" and "Level10.dat" before "Level2.dat".

#include <string>
#include <string_view>
#include <vector>

namespace nw {

char FoldToUpper(char c);
// Folded ordinal order; names that differ only in case fall back to plain ordinal order, so
// the order never depends on how a folder happens to list its files.
bool FoldedNameLess(std::string_view a, std::string_view b);
void SortByFoldedName(std::vector<std::string>& names);

}  // namespace nw
