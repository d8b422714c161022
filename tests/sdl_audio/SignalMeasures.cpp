/*
 * Measures sound samples so that tests can compare audio by numbers: level, pitch, and how the
 * energy is spread over octaves or notes. Pitch is found in the time domain, by sliding the signal
 * against itself and looking for the delay at which it repeats. The two profiles go through
 * PowerSpectrum, which runs Fft over overlapping frames, and are then scaled to shares of the
 * total so that loudness and length drop out. The functions keep no state between calls.
 */
#include "SignalMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace nw::test {
namespace {

// Eight octaves upwards from 60 Hz: 60 to 120, 120 to 240, and so on up to 15360 Hz.
constexpr int kBands = 8;
constexpr double kLowestBandHz = 60.0;
// Must stay a power of two, as Fft requires.
constexpr std::size_t kFrame = 2048;

// Normalised autocorrelation of x[from..from+window) with itself `lag` samples later.
double Correlation(std::span<const float> x, std::size_t from, std::size_t window,
                   std::size_t lag) {
    double product = 0.0;
    double early = 0.0;
    double late = 0.0;
    for (std::size_t i = from; i < from + window; ++i) {
        product += static_cast<double>(x[i]) * x[i + lag];
        early += static_cast<double>(x[i]) * x[i];
        late += static_cast<double>(x[i + lag]) * x[i + lag];
    }
    // Silence in either stretch would divide by zero; it counts as no likeness.
    return early > 0.0 && late > 0.0 ? product / std::sqrt(early * late) : 0.0;
}

// The peak of the correlation near `lag`, to a fraction of a sample.
double RefinedPeak(std::span<const float> x, std::size_t from, std::size_t window,
                   std::size_t lag) {
    // Tries two lags to each side and then reads one more beyond the best, so lag must be at least
    // 3 or the unsigned subtraction could wrap.
    std::size_t best = lag;
    for (std::size_t candidate = lag - 2; candidate <= lag + 2; ++candidate) {
        if (Correlation(x, from, window, candidate) > Correlation(x, from, window, best)) {
            best = candidate;
        }
    }
    const double before = Correlation(x, from, window, best - 1);
    const double at = Correlation(x, from, window, best);
    const double after = Correlation(x, from, window, best + 1);
    // Fits a parabola through the three points and takes its top. With 0.8, 1.0 and 0.9 the curve
    // is -0.3 and the shift is 0.5 * -0.1 / -0.3, about 0.17 towards the higher neighbour. A curve
    // that is not negative has no top, so the shift stays 0.
    const double curve = before - 2.0 * at + after;
    const double shift = curve < 0.0 ? 0.5 * (before - after) / curve : 0.0;
    return static_cast<double>(best) + std::clamp(shift, -0.5, 0.5);
}

// In-place radix-2 FFT; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& values) {
    const std::size_t n = values.size();
    // Puts the values in bit-reversed order, which the in-place passes need. j counts with its
    // carry running downwards: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j
    // keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(values[i], values[j]);
        }
    }
    // Joins transforms of half the length into longer ones, doubling until the whole is covered.
    // The result is not scaled by n.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[i + k];
                const std::complex<double> odd = values[i + k + length / 2] * w;
                values[i + k] = even + odd;
                values[i + k + length / 2] = even - odd;
                w *= unit;
            }
        }
    }
}

// Turns the values into shares that add up to 1; if the total is 0 they all become 0 instead of
// dividing by it.
std::vector<double> Normalised(std::vector<double> values) {
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    for (double& value : values) {
        value = total > 0.0 ? value / total : 0.0;
    }
    return values;
}

}  // namespace

float PeakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

double RmsOf(std::span<const float> samples) {
    // Without samples the mean below would be 0 / 0.
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Returns 0 when no pitch can be given: too few samples, too high an upper limit, or too weak a
// repeat. The limits become lags: at 48000 Hz, 100 to 1000 Hz means lags 48 to 481.
double FundamentalHz(std::span<const float> samples, int sampleRate, std::size_t from,
                     std::size_t window, double lowestHz, double highestHz) {
    const auto shortest = static_cast<std::size_t>(sampleRate / highestHz);
    const auto longest = static_cast<std::size_t>(sampleRate / lowestHz) + 1;
    constexpr std::size_t kRefineSpan = 400;  // lags; the longer, the finer the estimate
    // Leaves room for the longest lag read later, including the refinement's extra neighbours;
    // shortest >= 3 does the same at the low end.
    if (shortest < 3 || from + window + longest + kRefineSpan + 4 > samples.size()) {
        return 0.0;
    }
    // Indexed by lag itself, with one extra lag at each end so that the peak test can look at both
    // neighbours.
    std::vector<double> correlation(longest + 2, 0.0);
    for (std::size_t lag = shortest - 1; lag <= longest + 1; ++lag) {
        correlation[lag] = Correlation(samples, from, window, lag);
    }
    const double best = *std::max_element(correlation.begin() + static_cast<long>(shortest),
                                          correlation.begin() + static_cast<long>(longest));
    // Less than half alike at its best lag is treated as noise, not a note.
    if (best < 0.5) {
        return 0.0;
    }
    // The first strong peak is the period; later ones are its multiples.
    std::size_t period = 0;
    for (std::size_t lag = shortest; lag <= longest && period == 0; ++lag) {
        // A multiple of the period may score slightly higher than the period, so taking the
        // maximum could land an octave too low. Anything within 90% of the best is strong enough.
        if (correlation[lag] >= 0.9 * best && correlation[lag] >= correlation[lag - 1] &&
            correlation[lag] >= correlation[lag + 1]) {
            period = lag;
        }
    }
    if (period == 0) {
        return 0.0;
    }
    const double rough = RefinedPeak(samples, from, window, period);
    // Measures again several periods away, so that the error is divided by their number. A rough
    // period of 100.2 gives 4 periods and lag 401; a peak found at 400.9 then means 100.225
    // samples.
    const double periods = std::max(1.0, std::round(kRefineSpan / rough));
    const auto farLag = static_cast<std::size_t>(std::lround(rough * periods));
    return sampleRate / (RefinedPeak(samples, from, window, farLag) / periods);
}

// Adds up the power of Hann-windowed frames that overlap by half, so the sum grows with the length
// of the sound. frameSize must be a power of two. The bin at half the sample rate is left out.
std::vector<double> PowerSpectrum(std::span<const float> samples, std::size_t frameSize) {
    std::vector<double> power(frameSize / 2, 0.0);
    std::vector<std::complex<double>> frame(frameSize);
    const double size = static_cast<double>(frameSize);
    for (std::size_t start = 0; start < samples.size(); start += frameSize / 2) {
        for (std::size_t i = 0; i < frameSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / size);
            // The last frames run past the end and are filled with zeros, so the tail is still
            // measured.
            const double sample = start + i < samples.size() ? samples[start + i] : 0.0;
            frame[i] = hann * sample;
        }
        Fft(frame);
        for (std::size_t bin = 0; bin < power.size(); ++bin) {
            power[bin] += std::norm(frame[bin]);
        }
    }
    return power;
}

std::vector<double> BandProfile(std::span<const float> samples, int sampleRate) {
    const std::vector<double> power = PowerSpectrum(samples, kFrame);
    std::vector<double> bands(kBands, 0.0);
    // Bin 0 is the constant offset, whose logarithm would be minus infinity.
    for (std::size_t bin = 1; bin < power.size(); ++bin) {
        const double frequency = static_cast<double>(bin) * sampleRate / kFrame;
        // Floor matters below 60 Hz: at 48000 Hz, bin 2 is 46.9 Hz and gives -0.36, which a plain
        // cast would turn into band 0. Floor makes it -1, and it is dropped.
        const int band = static_cast<int>(std::floor(std::log2(frequency / kLowestBandHz)));
        if (band >= 0 && band < kBands) {
            bands[static_cast<std::size_t>(band)] += power[bin];
        }
    }
    return Normalised(bands);
}

std::array<double, 12> PitchClassProfile(std::span<const float> samples, int sampleRate,
                                         double lowestHz, double highestHz) {
    constexpr std::size_t kFineFrame = 16384;  // under 3 Hz a bin: a semitone apart at 100 Hz
    const std::vector<double> power = PowerSpectrum(samples, kFineFrame);
    std::vector<double> classes(12, 0.0);
    for (std::size_t bin = 1; bin < power.size(); ++bin) {
        const double frequency = static_cast<double>(bin) * sampleRate / kFineFrame;
        if (frequency >= lowestHz && frequency <= highestHz) {
            // Semitones above C, to the nearest one.
            const long semitone = std::lround(12.0 * std::log2(frequency / 261.6256));
            // The remainder of a negative number is negative in C++, so 12 is added before the
            // second remainder: 220 Hz is -3 semitones and lands in class 9.
            classes[static_cast<std::size_t>(((semitone % 12) + 12) % 12)] += power[bin];
        }
    }
    const std::vector<double> shares = Normalised(classes);
    std::array<double, 12> profile{};
    std::copy(shares.begin(), shares.end(), profile.begin());
    return profile;
}

double Cents(double ratio) {
    // An octave, ratio 2, is 1200 and a semitone 100; equal pitches give 0 and a ratio below 1 is
    // negative. The ratio must be above 0.
    return 1200.0 * std::log2(ratio);
}

}  // namespace nw::test
