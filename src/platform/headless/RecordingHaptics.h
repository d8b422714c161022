#pragma once
// The headless haptics backend: records the name of every pulse that got past the switch.

#include <string>
#include <vector>

#include "platform/core/Haptics.h"

namespace nw {

class RecordingHaptics {
  public:
    // A backend for Haptics that records into this object; it must outlive the Haptics.
    Haptics::Backend Hook() {
        return [this](HapticPulse pulse) { pulses_.emplace_back(HapticPulseName(pulse)); };
    }

    // "medium", "heavy", ... since the last call, in order.
    std::vector<std::string> TakePulses() {
        std::vector<std::string> taken;
        taken.swap(pulses_);
        return taken;
    }

  private:
    std::vector<std::string> pulses_;
};

}  // namespace nw
