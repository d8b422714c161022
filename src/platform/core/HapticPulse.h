#pragma once
// The kinds of haptic pulse the game asks for: medium for most inputs, heavy for a restart,
// warning when the last seed goes, default when the erase countdown starts.

#include <optional>
#include <string_view>

namespace nw {

enum class HapticPulse { Medium, Heavy, Warning, Default };

// "medium", "heavy", "warning", "default".
std::string_view HapticPulseName(HapticPulse pulse);
std::optional<HapticPulse> ParseHapticPulse(std::string_view name);

}  // namespace nw
