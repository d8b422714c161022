/*
 * Converts haptic pulse kinds to names and back through one shared table.
 */
#include "platform/core/HapticPulse.h"

#include <array>
#include <cassert>

namespace nw {
namespace {

// The order must follow the HapticPulse enumerators, because the enum value is the index: Heavy is
// 1, "heavy".
constexpr std::array<std::string_view, 4> kNames = {"medium", "heavy", "warning", "default"};

}  // namespace

std::string_view HapticPulseName(HapticPulse pulse) {
    const auto index = static_cast<std::size_t>(pulse);
    assert(index < kNames.size());
    return kNames[index];
}

// The match is exact, including case; an unknown name gives no value.
std::optional<HapticPulse> ParseHapticPulse(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<HapticPulse>(i);
        }
    }
    return std::nullopt;
}

}  // namespace nw
