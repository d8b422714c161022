// The game's sounds made in code: every clip exists and is clean, the egg notes climb a major
// scale in tune, the effects can be told apart, and the music loops without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "SignalMeasures.h"
#include "scene/SoundSynth.h"

namespace nw::test {
namespace {

constexpr std::array<const char*, 16> kEffects = {
    "jump",   "dash", "seedPop", "lostHalo", "gotHalo", "peck",   "dead", "bonus",
    "pickup", "plop", "timber",  "dip",      "reset",   "rotate", "beep", "timer"};
constexpr int kNotes = 8;
constexpr int kRate = 44100;

std::vector<std::string> OneShotNames() {
    std::vector<std::string> names(kEffects.begin(), kEffects.end());
    for (int note = 0; note < kNotes; ++note) {
        names.push_back("note" + std::to_string(note));
    }
    return names;
}

// Synthesis is deterministic, so each sound is made once for the whole suite.
const PcmBuffer& Sound(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const PcmBuffer>> made;
    auto& slot = made[name];
    if (!slot) {
        slot = SynthesizeSound(name);
    }
    EXPECT_NE(slot, nullptr) << name;
    static const PcmBuffer empty;
    return slot ? *slot : empty;
}

TEST(SoundSynth, EveryClipIsShortCleanAndWithinRange) {
    for (const std::string& name : OneShotNames()) {
        SCOPED_TRACE(name);
        const PcmBuffer& pcm = Sound(name);
        ASSERT_FALSE(pcm.samples.empty());
        EXPECT_EQ(pcm.sampleRate, kRate);
        EXPECT_LE(pcm.seconds(), 1.5);
        const float peak = PeakOf(pcm.samples);
        EXPECT_GT(peak, 0.3f) << "too quiet to hear over the music";
        EXPECT_LE(peak, 0.81f);
        // No click: the sound starts and ends at rest and eases in over its first samples.
        const std::span<const float> all(pcm.samples);
        EXPECT_LE(std::abs(all.front()), 0.01f);
        EXPECT_LE(std::abs(all.back()), 0.01f);
        EXPECT_LE(PeakOf(all.first(11)), 0.05f);
        EXPECT_LE(PeakOf(all.last(11)), 0.05f);
    }
}

TEST(SoundSynth, UnknownNamesHaveNoSound) {
    for (const char* name : {"", "Jump", "note8", "note", "note-1", "music2", "nope"}) {
        EXPECT_EQ(SynthesizeSound(name), nullptr) << name;
    }
}

TEST(SoundSynth, SameNameSameSamples) {
    for (const char* name : {"dash", "pickup", "note3"}) {
        const auto again = SynthesizeSound(name);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->samples, Sound(name).samples) << name;
    }
}

TEST(SoundSynth, NotesRiseAsAMajorScaleInTune) {
    constexpr std::array<double, kNotes> ratios = {1.0,       9.0 / 8.0, 5.0 / 4.0,  4.0 / 3.0,
                                                   3.0 / 2.0, 5.0 / 3.0, 15.0 / 8.0, 2.0};
    std::array<double, kNotes> pitch{};
    for (int note = 0; note < kNotes; ++note) {
        const PcmBuffer& pcm = Sound("note" + std::to_string(note));
        // Past the mallet's knock, where the bar rings steadily.
        pitch[static_cast<std::size_t>(note)] =
            FundamentalHz(pcm.samples, kRate, kRate / 40, 2048, 300.0, 1400.0);
    }
    EXPECT_NEAR(pitch[0], 523.25, 3.0) << "the scale starts on C5";
    for (std::size_t note = 0; note < kNotes; ++note) {
        SCOPED_TRACE(note);
        EXPECT_NEAR(Cents(pitch[note] / pitch[0]), Cents(ratios[note]), 3.0);
    }
}

// Each effect differs from every other in its length or the spread of its spectrum.
TEST(SoundSynth, EffectsAreDistinct) {
    struct Features {
        double seconds;
        std::vector<double> bands;
    };
    std::vector<Features> features;
    for (const char* name : kEffects) {
        const PcmBuffer& pcm = Sound(name);
        features.push_back({pcm.seconds(), BandProfile(pcm.samples, kRate)});
    }
    for (std::size_t a = 0; a < features.size(); ++a) {
        for (std::size_t b = a + 1; b < features.size(); ++b) {
            double spectral = 0.0;
            for (std::size_t band = 0; band < features[a].bands.size(); ++band) {
                spectral += std::abs(features[a].bands[band] - features[b].bands[band]);
            }
            const double length = std::abs(std::log2(features[a].seconds / features[b].seconds));
            EXPECT_GT(spectral + length, 0.3) << kEffects[a] << " sounds like " << kEffects[b];
        }
    }
}

// The quietest 5 ms within 100 ms either side of `centre`, against the level of those 200 ms,
// reading the loop round from its end to its start.
double DipAround(const std::vector<float>& loop, std::size_t centre) {
    const std::size_t reach = kRate / 10;
    const std::size_t size = loop.size();
    std::vector<float> around;
    for (std::size_t i = 0; i < 2 * reach; ++i) {
        around.push_back(loop[(centre + size - reach + i) % size]);
    }
    constexpr std::size_t window = kRate / 200;
    double quietest = 1.0;
    for (std::size_t at = 0; at + window <= around.size(); at += window / 4) {
        quietest = std::min(quietest, RmsOf(std::span(around).subspan(at, window)));
    }
    return quietest / RmsOf(around);
}

TEST(SoundSynth, MusicIsALoopThatJoinsWithoutASeam) {
    const PcmBuffer& music = Sound("music");
    ASSERT_FALSE(music.samples.empty());
    EXPECT_EQ(music.sampleRate, kRate);
    EXPECT_GE(music.seconds(), 16.0);
    EXPECT_LE(music.seconds(), 24.0);
    EXPECT_LE(PeakOf(music.samples), 0.81f);
    EXPECT_GT(RmsOf(music.samples), 0.05);

    // No dip: the join sounds like any other bar line of the loop. A loop whose notes stopped
    // at the end and started afresh would sink toward silence there.
    const std::size_t barSamples = music.samples.size() / 8;
    double quietestBarLine = 1.0;
    for (std::size_t bar = 1; bar < 8; ++bar) {
        quietestBarLine = std::min(quietestBarLine, DipAround(music.samples, bar * barSamples));
    }
    EXPECT_GE(DipAround(music.samples, 0), 0.75 * quietestBarLine);
    // No step: the jump from the last sample to the first is no larger than the steps near it.
    const std::span<const float> all(music.samples);
    float largestStep = 0.0f;
    for (std::span<const float> side : {all.first(kRate / 20), all.last(kRate / 20)}) {
        for (std::size_t i = 1; i < side.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(side[i] - side[i - 1]));
        }
    }
    EXPECT_LE(std::abs(all.front() - all.back()), largestStep);
}

// The loop is in the egg notes' key, C major: almost all its tonal energy falls on the seven
// notes of that scale, and each of the tonic chord's C, E and G outweighs the other four.
TEST(SoundSynth, MusicIsInTheNotesKey) {
    const PcmBuffer& music = Sound("music");
    const std::array<double, 12> classes = PitchClassProfile(music.samples, kRate, 60.0, 2000.0);
    double inScale = 0.0;
    for (int pitchClass : {0, 2, 4, 5, 7, 9, 11}) {
        inScale += classes[static_cast<std::size_t>(pitchClass)];
    }
    EXPECT_GT(inScale, 0.95);
    const double weakestOfTonicChord = std::min({classes[0], classes[4], classes[7]});
    for (int other : {2, 5, 9, 11}) {
        EXPECT_GT(weakestOfTonicChord, classes[static_cast<std::size_t>(other)]) << other;
    }
}

// A soft loop: most of its energy lies below 2 kHz, under the effects rather than over them.
TEST(SoundSynth, MusicStaysBelowTheEffects) {
    const std::vector<double> bands = BandProfile(Sound("music").samples, kRate);
    double low = 0.0;
    for (std::size_t band = 0; band < 5; ++band) {  // 60 Hz to 1.92 kHz
        low += bands[band];
    }
    EXPECT_GT(low, 0.9);
}

}  // namespace
}  // namespace nw::test
