#pragma once
// The game's key, C major, tuned in just intonation so the egg notes and the music's chords
// (C, Em, F, G, Am) ring without beating.

#include <array>
#include <cstddef>

namespace nw {

inline constexpr double kScaleTonic = 523.2511;  // C5
inline constexpr std::array<double, 7> kMajorScaleRatios = {
    1.0, 9.0 / 8.0, 5.0 / 4.0, 4.0 / 3.0, 3.0 / 2.0, 5.0 / 3.0, 15.0 / 8.0};

// The frequency of a scale degree: 0 is C5, 7 is C6, -1 is B4.
constexpr double MajorScaleFrequency(int degree) {
    int octave = 0;
    while (degree < 0) {
        degree += 7;
        --octave;
    }
    octave += degree / 7;
    double frequency = kScaleTonic * kMajorScaleRatios[static_cast<std::size_t>(degree % 7)];
    for (; octave > 0; --octave) {
        frequency *= 2.0;
    }
    for (; octave < 0; ++octave) {
        frequency /= 2.0;
    }
    return frequency;
}

}  // namespace nw
