#pragma once
// Values that are settings rather than code: a build for another platform may change them.

#include <string_view>

namespace nw::settings {

// The library name written into every progress and level file we make. Readers accept any.
inline constexpr std::string_view kNrbfLibraryName =
    "Nestward, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The rewarded-video service's game identifier and placement.
inline constexpr std::string_view kAdGameId = "nestward-desktop";
inline constexpr std::string_view kRewardedPlacement = "rewardedVideo";

}  // namespace nw::settings
