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
        const double wrapped = phase >= 0.0 && phase < 1.0 ? phase : phase - std::floor(phase);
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

// A rise from 0 to 1 with no corner at either end.
double SmoothRise(double fraction) {
    const double x = std::clamp(fraction, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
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

// Gain of an attack, exponential decay and release envelope at `t` seconds into a voice of
// `length` seconds.
double EnvelopeAt(double t, double length, double attack, double decay, double release) {
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    const double rise = attack > 0.0 ? SmoothRise(t / attack) : 1.0;
    const double fall = decay > 0.0 ? std::exp(-t / decay) : 1.0;
    const double tail = release > 0.0 ? SmoothRise((length - t) / release) : 1.0;
    return rise * fall * tail;
}

// The attack and release of a tone, sample by sample.
class ToneShape {
  public:
    ToneShape(const ToneVoice& voice, long count)
        : count_(count),
          attackEnd_(SampleCount(voice.attack)),
          releaseStart_(count - SampleCount(voice.release)) {}

    double At(long i) const {
        double shape = 1.0;
        if (i < attackEnd_) {
            shape *= SmoothRise(static_cast<double>(i) / attackEnd_);
        }
        if (i >= releaseStart_) {
            shape *= SmoothRise(static_cast<double>(count_ - 1 - i) / (count_ - releaseStart_));
        }
        return shape;
    }

    // Between these the shape is 1.
    long steadyFrom() const { return attackEnd_; }
    long steadyUntil() const { return releaseStart_; }

  private:
    long count_;
    long attackEnd_;
    long releaseStart_;
};

}  // namespace

SynthCanvas::SynthCanvas(double seconds, bool wrap)
    : samples_(static_cast<std::size_t>(SampleCount(seconds)), 0.0f), wrap_(wrap) {
    assert(!samples_.empty());
}

// Decays and glides advance by a constant factor per sample, and the attack and release
// shapes are only worked out inside their windows: the music has hundreds of these voices.
void SynthCanvas::Add(const ToneVoice& voice) {
    const long count = SampleCount(voice.length);
    const ToneShape shape(voice, count);
    std::vector<float> tone(static_cast<std::size_t>(count), 0.0f);
    const bool steady = voice.endFrequency <= 0.0 && voice.vibratoDepth <= 0.0;
    const std::vector<double> track = steady ? std::vector<double>{} : FrequencyTrack(voice, count);
    for (std::size_t p = 0; p < voice.partials.size(); ++p) {
        const Partial& partial = voice.partials[p];
        const double fallStep =
            voice.decay > 0.0 ? std::exp(-partial.decayScale / (voice.decay * kSampleRate)) : 1.0;
        if (steady) {
            AddSteadyPartial(tone, voice.frequency * partial.ratio, partial.gain, fallStep);
        } else {
            AddMovingPartial(tone, track, partial, fallStep);
        }
    }
    long at = StartIndex(voice.start);
    for (long i = 0; i < count; ++i, ++at) {
        const double gain = i >= shape.steadyFrom() && i < shape.steadyUntil()
                                ? voice.amplitude
                                : voice.amplitude * shape.At(i);
        Accumulate(at, static_cast<float>(gain * tone[static_cast<std::size_t>(i)]));
    }
}

// A fixed frequency turns a phasor by the same angle every sample: no table, no wrapping.
void SynthCanvas::AddSteadyPartial(std::vector<float>& tone, double frequency, float gain,
                                   double fallStep) {
    if (frequency >= kNyquistGuard) {
        return;
    }
    const double angle = kTwoPi * frequency / kSampleRate;
    const double turnCos = std::cos(angle);
    const double turnSin = std::sin(angle);
    double re = 1.0;
    double im = 0.0;
    double level = gain;
    for (float& sample : tone) {
        sample += static_cast<float>(level * im);
        const double nextRe = re * turnCos - im * turnSin;
        im = im * turnCos + re * turnSin;
        re = nextRe;
        level *= fallStep;
    }
}

// The glide and vibrato of a tone, in cycles per sample, shared by all its partials.
std::vector<double> SynthCanvas::FrequencyTrack(const ToneVoice& voice, long count) {
    std::vector<double> track(static_cast<std::size_t>(count));
    const bool glides = voice.endFrequency > 0.0;
    const long glideEnd = glides ? SampleCount(voice.glide > 0.0 ? voice.glide : voice.length) : 0;
    const double glideStep = glides && glideEnd > 0
                                 ? std::pow(voice.endFrequency / voice.frequency, 1.0 / glideEnd)
                                 : 1.0;
    const SineTable& sine = Sine();
    double frequency = voice.frequency / kSampleRate;
    for (long i = 0; i < count; ++i) {
        double current = frequency;
        if (voice.vibratoDepth > 0.0) {
            current *= 1.0 + voice.vibratoDepth * sine(voice.vibratoRate * i / kSampleRate);
        }
        track[static_cast<std::size_t>(i)] = current;
        if (i < glideEnd) {
            frequency *= glideStep;
        }
    }
    return track;
}

void SynthCanvas::AddMovingPartial(std::vector<float>& tone, const std::vector<double>& track,
                                   const Partial& partial, double fallStep) {
    constexpr double nyquist = kNyquistGuard / kSampleRate;
    const SineTable& sine = Sine();
    double phase = 0.0;
    double level = partial.gain;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double step = track[i] * partial.ratio;
        if (step < nyquist) {
            tone[i] += static_cast<float>(level * sine(phase));
        }
        level *= fallStep;
        phase += step;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
        }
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
        const double gain = EnvelopeAt(t, voice.length, voice.attack, voice.decay, voice.release);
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
    auto buffer = std::make_shared<PcmBuffer>();
    buffer->sampleRate = kSampleRate;
    buffer->samples = std::move(samples_);
    samples_.clear();
    std::vector<float>& samples = buffer->samples;
    const auto size = static_cast<long>(samples.size());
    const long fadeIn = wrap_ ? 0 : std::min(size / 2, SampleCount(kEdgeFadeIn));
    const long fadeOut = wrap_ ? 0 : std::min(size / 2, SampleCount(kEdgeFadeOut));
    for (long i = 0; i < fadeIn; ++i) {
        samples[static_cast<std::size_t>(i)] *=
            static_cast<float>(SmoothRise(static_cast<double>(i) / fadeIn));
    }
    for (long i = size - fadeOut; i < size; ++i) {
        samples[static_cast<std::size_t>(i)] *=
            static_cast<float>(SmoothRise(static_cast<double>(size - 1 - i) / fadeOut));
    }
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    for (float& sample : samples) {
        sample *= scale;
    }
    return buffer;
}

void SynthCanvas::Accumulate(long index, float value) {
    const auto size = static_cast<long>(samples_.size());
    if (index >= size) {
        if (!wrap_) {
            return;
        }
        index = index < 2 * size ? index - size : index % size;
    }
    samples_[static_cast<std::size_t>(index)] += value;
}

long SynthCanvas::StartIndex(double start) const {
    return SampleCount(start);
}

}  // namespace nw
