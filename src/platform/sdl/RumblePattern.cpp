/*
 * Looks up fixed motor strengths and a run time for a haptic pulse.
 */
#include "platform/sdl/RumblePattern.h"

namespace nw {

RumblePattern RumblePattern::For(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Medium:
            return {0x3000, 0x7000, 45};
        case HapticPulse::Heavy:
            return {0xE000, 0xA000, 160};
        case HapticPulse::Warning:
            return {0x9000, 0x2000, 320};
        case HapticPulse::Default:
            return {0x0000, 0x4000, 25};
    }
    // Reached by a value outside the cases above: zero strength for zero milliseconds.
    return {};
}

}  // namespace nw
