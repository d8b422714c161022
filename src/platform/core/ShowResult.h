#pragma once
// How a rewarded video ended, as the ad service reports it.

#include <optional>
#include <string_view>

namespace nw {

enum class ShowResult { Finished, Skipped, Failed };

// "finished", "skipped", "failed".
std::string_view ShowResultName(ShowResult result);
std::optional<ShowResult> ParseShowResult(std::string_view name);

}  // namespace nw
