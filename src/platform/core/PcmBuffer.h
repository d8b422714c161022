#pragma once
// Decoded sound: mono float samples at a sample rate. Backends that play sound fill it; the
// headless backend never needs one.

#include <vector>

namespace nw {

struct PcmBuffer {
    std::vector<float> samples;  // mono, -1 to 1
    int sampleRate = 44100;

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace nw
