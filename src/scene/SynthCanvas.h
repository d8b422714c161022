#pragma once
// A strip of mono samples that the game's sounds are drawn onto, voice by voice: enveloped
// tones with partials and glides, filtered noise and plucked strings. Every voice shapes its
// own attack and release, so nothing starts or ends with a step.
//
// A wrapping canvas is a loop: whatever a voice writes past the end lands at the start, so the
// last sample leads into the first as smoothly as any two neighbours.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/PcmBuffer.h"

namespace nw {

// One sine component of a tone, relative to the tone's frequency.
struct Partial {
    double ratio = 1.0;
    float gain = 1.0f;
    double decayScale = 1.0;  // higher partials of struck things die faster
};

struct ToneVoice {
    double start = 0.0;   // seconds
    double length = 0.2;  // seconds, the release included
    double frequency = 440.0;
    double endFrequency = 0.0;  // 0: no glide
    double glide = 0.0;         // seconds to reach endFrequency; 0: the whole length
    float amplitude = 0.5f;
    double attack = 0.005;      // seconds
    double decay = 0.0;         // time constant of the exponential fall; 0: sustained
    double release = 0.01;      // seconds of fade-out at the end
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // relative frequency swing, 0.01 = 1 %
    std::vector<Partial> partials = {Partial{}};
};

enum class NoiseBand { Lowpass, Bandpass, Highpass };

struct NoiseVoice {
    double start = 0.0;
    double length = 0.2;
    float amplitude = 0.5f;
    double attack = 0.005;
    double decay = 0.0;
    double release = 0.02;
    NoiseBand band = NoiseBand::Lowpass;
    double cutoff = 1000.0;    // Hz at the start
    double endCutoff = 0.0;    // Hz at the end; 0: fixed
    double resonance = 0.707;  // the filter's Q
    std::uint32_t seed = 1;
};

struct PluckVoice {
    double start = 0.0;
    double length = 0.4;
    double frequency = 440.0;
    float amplitude = 0.5f;
    double damping = 0.5;  // 0: bright and long, 1: dull and short
    double release = 0.03;
    std::uint32_t seed = 1;
};

class SynthCanvas {
  public:
    static constexpr int kSampleRate = 44100;

    SynthCanvas(double seconds, bool wrap = false);

    void Add(const ToneVoice& voice);
    void Add(const NoiseVoice& voice);
    void Add(const PluckVoice& voice);

    // Scales the samples so the loudest reaches `peak` and, unless wrapping, fades the very
    // edges as a last guard against clicks. The samples move into the result: call it once.
    std::shared_ptr<const PcmBuffer> Finish(float peak);

  private:
    // One partial of a tone, added onto `tone`, the tone's own samples.
    static void AddSteadyPartial(std::vector<float>& tone, double frequency, float gain,
                                 double fallStep);
    static std::vector<double> FrequencyTrack(const ToneVoice& voice, long count);
    static void AddMovingPartial(std::vector<float>& tone, const std::vector<double>& track,
                                 const Partial& partial, double fallStep);
    void Accumulate(long index, float value);
    long StartIndex(double start) const;

    std::vector<float> samples_;
    bool wrap_;
};

}  // namespace nw
