#include "scene/SynthCanvas.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace nw {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNyquistGuard = 0.45 * SynthCanvas::kSampleRate;
// Edge fades of a finished one-shot, in seconds: a soft start that keeps the attack's snap and
// a longer tail fade.
constexpr double kEdgeFadeIn = 0.002;
constexpr double kEdgeFadeOut = 0.008;

// A sine table makes the music's hundreds of oscillators cheap; linear interpolation between
// 4096 points is far below audibility.
class SineTable {
  public:
    static constexpr int kSize = 4096;

    SineTable() {
        for (int i = 0; i <= kSize; ++i) {
            values_[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSize);
        }
    }

    // `phase` in cycles, any value.
    double operator()(double phase) const {
        const double wrapped = phase - std::floor(phase);
        const double position = wrapped * kSize;
        const int index = std::min(static_cast<int>(position), kSize - 1);
        const double frac = position - index;
        const auto at = static_cast<std::size_t>(index);
        return values_[at] + (values_[at + 1] - values_[at]) * frac;
    }

  private:
    std::array<double, kSize + 1> values_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// A small, seeded white-noise source: the same seed gives the same sound on every platform.
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

  private:
    std::uint32_t state_;
};

// Zero-delay state-variable filter; its coefficients may change every sample for sweeps.
class StateVariableFilter {
  public:
    double Process(double input, double cutoff, double resonance, NoiseBand band) {
        const double limited = std::clamp(cutoff, 20.0, kNyquistGuard);
        const double g = std::tan(std::numbers::pi * limited / SynthCanvas::kSampleRate);
        const double k = 1.0 / std::max(resonance, 0.1);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (band) {
            case NoiseBand::Lowpass:
                return v2;
            case NoiseBand::Bandpass:
                return v1;
            case NoiseBand::Highpass:
                return input - k * v1 - v2;
        }
        return v2;
    }

  private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

double SmoothRise(double fraction) {
    const double s = std::sin(0.5 * std::numbers::pi * std::clamp(fraction, 0.0, 1.0));
    return s * s;
}

// Exponential sweep from `from` to `to` over `span` seconds, then held.
double SweepAt(double t, double from, double to, double span) {
    if (to <= 0.0 || span <= 0.0) {
        return from;
    }
    const double fraction = std::min(t / span, 1.0);
    return from * std::pow(to / from, fraction);
}

long SampleCount(double seconds) {
    return std::max(0L, std::lround(seconds * SynthCanvas::kSampleRate));
}

}  // namespace

double EnvelopeAt(double t, double length, double attack, double decay, double release) {
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    const double rise = attack > 0.0 ? SmoothRise(t / attack) : 1.0;
    const double fall = decay > 0.0 ? std::exp(-t / decay) : 1.0;
    const double tail = release > 0.0 ? SmoothRise((length - t) / release) : 1.0;
    return rise * fall * tail;
}

SynthCanvas::SynthCanvas(double seconds, bool wrap)
    : samples_(static_cast<std::size_t>(SampleCount(seconds)), 0.0f), wrap_(wrap) {
    assert(!samples_.empty());
}

void SynthCanvas::Add(const ToneVoice& voice) {
    const long first = StartIndex(voice.start);
    const long count = SampleCount(voice.length);
    const double glide = voice.glide > 0.0 ? voice.glide : voice.length;
    std::vector<double> phases(voice.partials.size(), 0.0);
    const SineTable& sine = Sine();
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double frequency = SweepAt(t, voice.frequency, voice.endFrequency, glide);
        if (voice.vibratoDepth > 0.0) {
            frequency *= 1.0 + voice.vibratoDepth * sine(voice.vibratoRate * t);
        }
        const double shape = EnvelopeAt(t, voice.length, voice.attack, 0.0, voice.release);
        double value = 0.0;
        for (std::size_t p = 0; p < voice.partials.size(); ++p) {
            const Partial& partial = voice.partials[p];
            const double partialFrequency = frequency * partial.ratio;
            if (partialFrequency < kNyquistGuard) {
                const double fall =
                    voice.decay > 0.0 ? std::exp(-t * partial.decayScale / voice.decay) : 1.0;
                value += partial.gain * fall * sine(phases[p]);
            }
            phases[p] += partialFrequency / kSampleRate;
            phases[p] -= std::floor(phases[p]);
        }
        Accumulate(first + i, static_cast<float>(voice.amplitude * shape * value));
    }
}

void SynthCanvas::Add(const NoiseVoice& voice) {
    const long first = StartIndex(voice.start);
    const long count = SampleCount(voice.length);
    NoiseSource noise(voice.seed);
    StateVariableFilter filter;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double cutoff = SweepAt(t, voice.cutoff, voice.endCutoff, voice.length);
        const double filtered = filter.Process(noise.Next(), cutoff, voice.resonance, voice.band);
        const double gain =
            EnvelopeAt(t, voice.length, voice.attack, voice.decay, voice.release);
        Accumulate(first + i, static_cast<float>(voice.amplitude * gain * filtered));
    }
}

// A plucked string: a burst of noise circulating in a delay line one period long, softened a
// little on every pass.
void SynthCanvas::Add(const PluckVoice& voice) {
    const long first = StartIndex(voice.start);
    const long count = SampleCount(voice.length);
    const auto period = static_cast<std::size_t>(
        std::max(2L, std::lround(kSampleRate / std::max(voice.frequency, 20.0))));
    std::vector<double> line(period);
    NoiseSource noise(voice.seed);
    double smoothed = 0.0;
    for (double& sample : line) {
        // A softened burst makes a rounder pluck than raw white noise.
        smoothed += 0.5 * (noise.Next() - smoothed);
        sample = smoothed;
    }
    const double keep = 0.5 + 0.5 * (1.0 - std::clamp(voice.damping, 0.0, 1.0));
    double previous = 0.0;
    for (long i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) % period;
        const double current = line[at];
        line[at] = 0.996 * (keep * current + (1.0 - keep) * previous);
        previous = current;
        const double t = static_cast<double>(i) / kSampleRate;
        const double gain = EnvelopeAt(t, voice.length, 0.001, 0.0, voice.release);
        Accumulate(first + i, static_cast<float>(voice.amplitude * gain * current));
    }
}

std::shared_ptr<const PcmBuffer> SynthCanvas::Finish(float peak) {
    float loudest = 0.0f;
    for (float sample : samples_) {
        loudest = std::max(loudest, std::abs(sample));
    }
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    auto buffer = std::make_shared<PcmBuffer>();
    buffer->sampleRate = kSampleRate;
    buffer->samples = std::move(samples_);
    const auto size = static_cast<long>(buffer->samples.size());
    const long fadeIn = wrap_ ? 0 : std::min(size / 2, SampleCount(kEdgeFadeIn));
    const long fadeOut = wrap_ ? 0 : std::min(size / 2, SampleCount(kEdgeFadeOut));
    for (long i = 0; i < size; ++i) {
        double gain = scale;
        if (i < fadeIn) {
            gain *= SmoothRise(static_cast<double>(i) / fadeIn);
        }
        if (i >= size - fadeOut) {
            gain *= SmoothRise(static_cast<double>(size - 1 - i) / fadeOut);
        }
        buffer->samples[static_cast<std::size_t>(i)] *= static_cast<float>(gain);
    }
    samples_.clear();
    return buffer;
}

void SynthCanvas::Accumulate(long index, float value) {
    const auto size = static_cast<long>(samples_.size());
    if (wrap_) {
        index %= size;
    } else if (index >= size) {
        return;
    }
    samples_[static_cast<std::size_t>(index)] += value;
}

long SynthCanvas::StartIndex(double start) const {
    return SampleCount(start);
}

}  // namespace nw
