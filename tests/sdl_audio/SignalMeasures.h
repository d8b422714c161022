#pragma once
// Measurements of a mono signal, as a listener would judge a sound: how loud, how long, what
// pitch, where its energy sits in the spectrum.

#include <array>
#include <span>
#include <vector>

namespace nw::test {

float PeakOf(std::span<const float> samples);
double RmsOf(std::span<const float> samples);

// The fundamental frequency of a steady tone, by autocorrelation over `window` samples from
// `from`, searching between `lowestHz` and `highestHz`; refined over many periods, so it is
// good to a fraction of a cent. 0 when no period stands out.
double FundamentalHz(std::span<const float> samples, int sampleRate, std::size_t from,
                     std::size_t window, double lowestHz, double highestHz);

// Share of the signal's energy in each of eight octave-wide bands from 60 Hz
// up, summed over the whole sound; the shares add to 1.
std::vector<double> BandProfile(std::span<const float> samples, int sampleRate);

// Average power of each frequency bin over Hann-windowed frames of `frameSize` (a power of
// two) samples, half overlapping; bin k is k x rate / frameSize Hz.
std::vector<double> PowerSpectrum(std::span<const float> samples, std::size_t frameSize);

// Share of the energy between `lowestHz` and `highestHz` in each pitch class, C = 0 to B = 11.
std::array<double, 12> PitchClassProfile(std::span<const float> samples, int sampleRate,
                                         double lowestHz, double highestHz);

double Cents(double ratio);

}  // namespace nw::test
