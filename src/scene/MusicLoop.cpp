#include "scene/MusicLoop.h"

#include <array>
#include <utility>
#include <vector>

#include "scene/JustScale.h"
#include "scene/SynthCanvas.h"

namespace nw {
namespace {

constexpr double kBeat = 60.0 / kMusicBeatsPerMinute;
constexpr double kBar = kBeat * kMusicBeatsPerBar;
constexpr double kLoopSeconds = kBar * kMusicBars;

// Scale degrees relative to C5 (0); the chords sit two octaves lower, the bass three.
struct Chord {
    int root;
    int third;
    int fifth;
};

// C Am F G C Em F G: every chord is pure in the just scale, and G leads back to the top.
constexpr std::array<Chord, kMusicBars> kChords = {
    {{0, 2, 4}, {5, 7, 9}, {3, 5, 7}, {4, 6, 8}, {0, 2, 4}, {2, 4, 6}, {3, 5, 7}, {4, 6, 8}}};

struct MelodyNote {
    double beat;  // from the start of the loop
    double beats;
    int degree;
};

constexpr auto kMelody = std::to_array<MelodyNote>({
    {0.0, 1.0, 2},   {1.0, 1.0, 4},   {2.0, 1.5, 7},  {3.5, 0.5, 6},                    // C
    {4.0, 2.0, 5},   {6.0, 1.0, 4},   {7.0, 1.0, 2},                                    // Am
    {8.0, 1.0, 3},   {9.0, 1.0, 5},   {10.0, 1.0, 7}, {11.0, 1.0, 5},                   // F
    {12.0, 3.0, 4},  {15.0, 1.0, 1},                                                    // G
    {16.0, 1.0, 2},  {17.0, 0.5, 4},  {17.5, 0.5, 5}, {18.0, 1.0, 4},  {19.0, 1.0, 2},  // C
    {20.0, 1.0, -1}, {21.0, 1.0, 2},  {22.0, 2.0, 4},                                   // Em
    {24.0, 1.5, 5},  {25.5, 0.5, 4},  {26.0, 1.0, 3}, {27.0, 1.0, 2},                   // F
    {28.0, 2.0, 1},  {30.0, 1.0, -1}, {31.0, 0.5, 1}, {31.5, 0.5, -3},                  // G
});

// Two slightly detuned voices per chord tone give the pad its slow shimmer.
void AddPad(SynthCanvas& canvas) {
    const std::vector<Partial> warm = {{1.0, 1.0f, 1.0}, {2.0, 0.25f, 1.0}};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        for (int degree : {chord.root - 7, chord.third - 7, chord.fifth - 7}) {
            const double frequency = MajorScaleFrequency(degree) / 2.0;
            for (double detune : {0.9985, 1.0015}) {
                canvas.Add(ToneVoice{.start = bar * kBar,
                                     .length = kBar + 0.9,
                                     .frequency = frequency * detune,
                                     .amplitude = 0.055f,
                                     .attack = 0.6,
                                     .release = 1.2,
                                     .partials = warm});
            }
        }
    }
}

// The root on beats one and three, the fifth on beat four.
void AddBass(SynthCanvas& canvas) {
    const std::vector<Partial> round = {{1.0, 1.0f, 1.0}, {2.0, 0.35f, 1.6}, {3.0, 0.12f, 2.2}};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        const double root = MajorScaleFrequency(chord.root) / 8.0;
        const double fifth = MajorScaleFrequency(chord.fifth) / 8.0;
        const std::array<std::pair<double, double>, 3> hits = {
            {{0.0, root}, {2.0, root}, {3.0, fifth}}};
        for (const auto& [beat, frequency] : hits) {
            canvas.Add(ToneVoice{.start = bar * kBar + beat * kBeat,
                                 .length = 0.9 * kBeat + (beat < 3.0 ? kBeat : 0.0),
                                 .frequency = frequency,
                                 .amplitude = 0.22f,
                                 .attack = 0.008,
                                 .decay = 0.45,
                                 .release = 0.15,
                                 .partials = round});
        }
    }
}

// A soft, breathy lead: a gentle attack, a little vibrato and a quiet octave above.
void AddMelody(SynthCanvas& canvas) {
    const std::vector<Partial> airy = {{1.0, 1.0f, 1.0}, {2.0, 0.12f, 1.0}, {3.0, 0.05f, 1.0}};
    for (const MelodyNote& note : kMelody) {
        canvas.Add(ToneVoice{.start = note.beat * kBeat,
                             .length = note.beats * kBeat + 0.25,
                             .frequency = MajorScaleFrequency(note.degree),
                             .amplitude = 0.16f,
                             .attack = 0.035,
                             .decay = 0.9,
                             .release = 0.3,
                             .vibratoRate = 5.0,
                             .vibratoDepth = 0.004,
                             .partials = airy});
    }
}

}  // namespace

std::shared_ptr<const PcmBuffer> SynthesizeMusicLoop() {
    SynthCanvas canvas(kLoopSeconds, /*wrap=*/true);
    AddPad(canvas);
    AddBass(canvas);
    AddMelody(canvas);
    return canvas.Finish(0.55f);
}

}  // namespace nw
