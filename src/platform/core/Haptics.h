#pragma once
// Haptic feedback with one global switch. While the switch is off every pulse is dropped here,
// so the game can pulse freely; while on, pulses go to the backend (a rumble, a phone's
// vibrator, or a recorder in headless runs). Nothing is queued or remembered.

#include <functional>
#include <utility>

#include "platform/core/HapticPulse.h"

namespace nw {

class Haptics {
  public:
    using Backend = std::function<void(HapticPulse)>;

    explicit Haptics(Backend backend = {}) : backend_(std::move(backend)) {}

    void SetBackend(Backend backend) { backend_ = std::move(backend); }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void Pulse(HapticPulse pulse) const {
        if (enabled_ && backend_) {
            backend_(pulse);
        }
    }

  private:
    Backend backend_;
    bool enabled_ = true;
};

}  // namespace nw
