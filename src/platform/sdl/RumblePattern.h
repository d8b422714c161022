#pragma once
// How each haptic pulse feels on a gamepad: the strength of the two rumble motors (the low,
// heavy one and the high, light one) and how long they run. A restart thumps, the last seed
// going buzzes long and low, a move taps, the erase countdown's start ticks.

#include <cstdint>

#include "platform/core/HapticPulse.h"

namespace nw {

struct RumblePattern {
    std::uint16_t lowFrequency = 0;   // 0 to 0xFFFF
    std::uint16_t highFrequency = 0;  // 0 to 0xFFFF
    std::uint32_t milliseconds = 0;

    static RumblePattern For(HapticPulse pulse);
};

}  // namespace nw
