#pragma once
// File-name patterns as the packaged files are listed by: '*' stands for any run of characters
// (none included) and '?' for exactly one; neither matches a '/' so a pattern never reaches
// into a sub-folder. Letters compare without regard to case (ASCII letters only).

#include <string_view>

namespace nw {

bool GlobMatches(std::string_view pattern, std::string_view name);

}  // namespace nw
