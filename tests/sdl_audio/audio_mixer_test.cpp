// The mixer, driven directly as the audio thread would: volumes, overlapping one-shots, mute,
// loops, pitch, stopping and the soft clip on the sum.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SignalMeasures.h"
#include "platform/sdl/AudioMixer.h"

namespace nw::test {
namespace {

constexpr int kRate = 44100;
// Frames a gain change takes to settle; tests render or skip this many before they compare levels.
constexpr int kRamp = AudioMixer::kRampFrames;

// At 441 Hz and a rate of 44100 a period is exactly 100 frames, so crests fall on samples 25, 125
// and so on, and a measured peak equals `amplitude` with nothing lost between samples.
std::shared_ptr<const PcmBuffer> SineBuffer(float amplitude, double hz, int frames,
                                            int rate = kRate) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = rate;
    for (int i = 0; i < frames; ++i) {
        pcm->samples.push_back(
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate)));
    }
    return pcm;
}

// A straight line from 0 to `top`: linear resampling reproduces it exactly.
std::shared_ptr<const PcmBuffer> RampBuffer(float top, int frames, int rate = kRate) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = rate;
    for (int i = 0; i < frames; ++i) {
        // Divides by `frames`, not `frames - 1`: in a 2000-sample ramp to 0.5, sample 500 is 0.125
        // and the last one falls just short of 0.5.
        pcm->samples.push_back(top * static_cast<float>(i) / static_cast<float>(frames));
    }
    return pcm;
}

// Mix runs on the test's own thread, so a test decides exactly how many frames pass between two
// calls. GoogleTest builds a new fixture for each test, so no sound carries over.
struct MixerTest : ::testing::Test {
    AudioMixer mixer{kRate};
    int sourceA = 0;  // only their addresses matter
    int sourceB = 0;

    std::vector<float> Render(int frames) {
        // Filled with -9 so that a frame Mix left unwritten, or only added to, would show as a
        // peak far above full scale.
        std::vector<float> out(static_cast<std::size_t>(frames), -9.0f);
        mixer.Mix(out.data(), frames, 1);
        return out;
    }
};

AudioMixer::SourceSettings Volume(float volume) {
    return {.volume = volume, .pitch = 1.0f, .mute = false, .loop = false};
}

TEST_F(MixerTest, SilentWithNothingPlaying) {
    const std::vector<float> out = Render(600);
    EXPECT_EQ(PeakOf(out), 0.0f);
}

TEST_F(MixerTest, OneShotPlaysAtSourceVolumeTimesItsScale) {
    const auto tone = SineBuffer(0.6f, 441.0, 4410);
    struct Case {
        float volume;
        float scale;
        float expected;
    };
    // The expected peak is amplitude x volume x scale: 0.6 x 0.5 x 0.5 = 0.15 for the third case.
    for (const Case& c : {Case{0.5f, 1.0f, 0.3f}, Case{1.0f, 0.5f, 0.3f}, Case{0.5f, 0.5f, 0.15f},
                          Case{1.0f, 1.0f, 0.6f}, Case{0.0f, 1.0f, 0.0f}}) {
        // A new mixer for each case, or the shot of the case before could still add to the peak.
        AudioMixer fresh(kRate);
        fresh.PlayOneShot(&sourceA, tone, Volume(c.volume), c.scale);
        std::vector<float> out(4410);
        fresh.Mix(out.data(), 4410, 1);
        EXPECT_NEAR(PeakOf(out), c.expected, 0.002f) << c.volume << " x " << c.scale;
    }
}

// Three shots of one tone start on the same frame, so they stay in phase and add as plain factors:
// 1 + 1 + 0.5 = 2.5 times the single one. The crests reach 0.75, and the comparison holds only
// while that stays below the soft clip's knee.
TEST_F(MixerTest, OverlappingOneShotsAddUp) {
    const auto tone = SineBuffer(0.3f, 441.0, 4410);
    mixer.PlayOneShot(&sourceA, tone, Volume(1.0f), 1.0f);
    const std::vector<float> single = Render(4410);

    AudioMixer both(kRate);
    both.PlayOneShot(&sourceA, tone, Volume(1.0f), 1.0f);
    both.PlayOneShot(&sourceA, tone, Volume(1.0f), 1.0f);
    both.PlayOneShot(&sourceB, tone, Volume(1.0f), 0.5f);
    std::vector<float> summed(4410);
    both.Mix(summed.data(), 4410, 1);
    // Past the fade-ins: the gains climb at one rate, so a quieter one arrives sooner.
    for (std::size_t i = kRamp; i < summed.size(); i += 7) {
        ASSERT_NEAR(summed[i], 2.5f * single[i], 1e-5f) << "frame " << i;
    }
}

TEST_F(MixerTest, OneShotsPlayOverTheSourceClipAndEndOnTheirOwn) {
    const auto music = SineBuffer(0.2f, 441.0, 2000);
    const auto blip = RampBuffer(0.2f, 300);
    AudioMixer::SourceSettings settings = Volume(1.0f);
    // The one-shot is given the same looping settings and must still end after its 300 frames. If
    // it looped, the later peak would rise well above the clip's own 0.2.
    settings.loop = true;
    mixer.Play(&sourceA, music, settings);
    mixer.PlayOneShot(&sourceA, blip, settings, 1.0f);
    Render(1000);
    EXPECT_TRUE(mixer.IsPlaying(&sourceA)) << "a one-shot ending does not end the clip";
    const std::vector<float> later = Render(2000);
    EXPECT_NEAR(PeakOf(later), 0.2f, 0.002f);
}

TEST_F(MixerTest, MuteSilencesClipAndOneShotsAndUnmuteBringsThemBack) {
    const auto tone = SineBuffer(0.3f, 441.0, 20000);
    AudioMixer::SourceSettings settings = Volume(1.0f);
    settings.mute = true;
    mixer.Play(&sourceA, tone, settings);
    mixer.PlayOneShot(&sourceA, tone, settings, 1.0f);
    // Compared with exactly 0: a sound that starts muted must not fade down from an audible level
    // first.
    EXPECT_EQ(PeakOf(Render(4000)), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(&sourceA)) << "a muted clip still runs";

    settings.mute = false;
    // Update reaches the clip and the one-shot already sounding. Both started together and kept
    // running while muted, so they come back in phase and peak at 0.3 + 0.3 = 0.6.
    mixer.Update(&sourceA, settings);
    Render(kRamp);
    EXPECT_NEAR(PeakOf(Render(2000)), 0.6f, 0.005f) << "both sound again";

    settings.mute = true;
    mixer.Update(&sourceA, settings);
    Render(kRamp);
    // The fade has to land on exactly 0, not just approach it.
    EXPECT_EQ(PeakOf(Render(2000)), 0.0f);
}

TEST_F(MixerTest, LoopingClipWrapsAndNeverEnds) {
    const auto tone = SineBuffer(0.4f, 441.0, 1000);  // ten whole periods
    AudioMixer::SourceSettings settings = Volume(1.0f);
    settings.loop = true;
    mixer.Play(&sourceA, tone, settings);
    const std::vector<float> out = Render(3500);
    // The first pass holds the fade-in, so comparing starts at frame 1000. Up to frame 3499 the
    // output crosses the loop's join at 2000 and 3000, where a sample dropped or repeated would
    // shift all that follows.
    for (std::size_t i = 1000; i < 2500; ++i) {
        ASSERT_NEAR(out[i + 1000], out[i], 1e-6f) << "frame " << i;
        ASSERT_NEAR(out[i], tone->samples[i % 1000], 1e-6f) << "frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(&sourceA));

    // Frame 3500 is halfway through the fourth pass, so 500 frames are left and the next 1000 run
    // past the end.
    settings.loop = false;
    mixer.Update(&sourceA, settings);
    Render(1000);
    EXPECT_FALSE(mixer.IsPlaying(&sourceA)) << "without loop it plays out to its end";
    EXPECT_EQ(PeakOf(Render(500)), 0.0f);
}

TEST_F(MixerTest, ClipWithoutLoopEndsAfterItsLength) {
    mixer.Play(&sourceA, SineBuffer(0.4f, 441.0, 1000), Volume(1.0f));
    EXPECT_TRUE(mixer.IsPlaying(&sourceA)) << "playing from the moment it is asked";
    Render(990);
    EXPECT_TRUE(mixer.IsPlaying(&sourceA));
    const std::vector<float> rest = Render(500);
    EXPECT_FALSE(mixer.IsPlaying(&sourceA));
    // Ten of the 1000 samples were still to come, so `rest` should fall silent from frame 10;
    // starting at 20 leaves a small margin.
    EXPECT_EQ(PeakOf(std::span(rest).subspan(20)), 0.0f);
}

// Pitch and the buffer's own rate both set the speed at which it is read.
TEST_F(MixerTest, PitchAndSampleRateChangeTheSpeed) {
    struct Case {
        float pitch;
        int bufferRate;
        double framesPerSample;
    };
    // Pitch 0.5 takes two output frames for each buffer sample, and so does a buffer of half the
    // mixer's rate: 2000 samples then last 4000 frames.
    for (const Case& c : {Case{0.5f, kRate, 2.0}, Case{2.0f, kRate, 0.5},
                          Case{1.0f, kRate / 2, 2.0}, Case{0.9f, kRate, 1.0 / 0.9}}) {
        SCOPED_TRACE(c.pitch);
        AudioMixer fresh(kRate);
        const auto ramp = RampBuffer(0.5f, 2000, c.bufferRate);
        AudioMixer::SourceSettings settings = Volume(1.0f);
        settings.pitch = c.pitch;
        fresh.Play(&sourceA, ramp, settings);
        const auto expectedFrames = static_cast<int>(2000 * c.framesPerSample);
        // Stops 8 frames before the expected end, where the clip must still be playing; the 64
        // frames mixed afterwards carry it past the end. Together they pin the length from both
        // sides.
        std::vector<float> out(static_cast<std::size_t>(expectedFrames) - 8);
        fresh.Mix(out.data(), static_cast<int>(out.size()), 1);
        EXPECT_TRUE(fresh.IsPlaying(&sourceA));
        for (std::size_t frame = kRamp; frame < out.size(); frame += 37) {
            // The ramp's value tells where the mixer is reading: at pitch 0.5, frame 1000 is
            // buffer position 500, so the output should be 0.5 x 500 / 2000 = 0.125.
            const double position = static_cast<double>(frame) / c.framesPerSample;
            ASSERT_NEAR(out[frame], 0.5 * position / 2000.0, 1e-4) << "frame " << frame;
        }
        std::vector<float> after(64);
        fresh.Mix(after.data(), 64, 1);
        EXPECT_FALSE(fresh.IsPlaying(&sourceA));
    }
}

TEST_F(MixerTest, StopEndsTheClipAndTheOneShotsWithinTheRamp) {
    const auto tone = SineBuffer(0.4f, 441.0, 40000);
    AudioMixer::SourceSettings settings = Volume(1.0f);
    settings.loop = true;
    mixer.Play(&sourceA, tone, settings);
    mixer.PlayOneShot(&sourceA, tone, settings, 1.0f);
    mixer.PlayOneShot(&sourceB, tone, settings, 1.0f);
    Render(500);
    mixer.Stop(&sourceA);
    // IsPlaying turns false at once, before the fade-out has been rendered.
    EXPECT_FALSE(mixer.IsPlaying(&sourceA));
    Render(kRamp + 1);
    // Only the other source's one-shot is left.
    AudioMixer reference(kRate);
    // The reference plays the surviving shot alone from frame 0 in one Mix call. Skipping the 500
    // + kRamp + 1 frames already rendered lines the two up, so the match also shows that splitting
    // a render over several calls changes nothing.
    reference.PlayOneShot(&sourceB, tone, settings, 1.0f);
    std::vector<float> expected(500 + kRamp + 1 + 2000);
    reference.Mix(expected.data(), static_cast<int>(expected.size()), 1);
    const std::vector<float> after = Render(2000);
    for (std::size_t i = 0; i < after.size(); ++i) {
        ASSERT_NEAR(after[i], expected[500 + kRamp + 1 + i], 1e-6f) << "frame " << i;
    }
}

TEST_F(MixerTest, PlayRestartsTheClipButLetsOneShotsRingOn) {
    const auto clip = RampBuffer(0.3f, 3000);
    const auto shot = SineBuffer(0.2f, 441.0, 6000);
    mixer.Play(&sourceA, clip, Volume(1.0f));
    mixer.PlayOneShot(&sourceA, shot, Volume(1.0f), 1.0f);
    Render(2000);
    mixer.Play(&sourceA, clip, Volume(1.0f));
    const std::vector<float> out = Render(2000);
    AudioMixer reference(kRate);
    reference.PlayOneShot(&sourceA, shot, Volume(1.0f), 1.0f);
    std::vector<float> expected(4000);
    reference.Mix(expected.data(), 4000, 1);
    // By now the clip would have reached sample 2000 and is read from 0 again, while the shot goes
    // on from 2000. At i = 760 the clip adds 0.3 x 760 / 3000 = 0.076, where without a restart it
    // would add 0.276. The first 500 frames are left out because gains may still be moving there.
    for (std::size_t i = 500; i < out.size(); i += 13) {
        const float restarted = 0.3f * static_cast<float>(i) / 3000.0f;
        ASSERT_NEAR(out[i], expected[2000 + i] + restarted, 1e-5f) << "frame " << i;
    }
}

TEST_F(MixerTest, VolumeChangesGlideInsteadOfJumping) {
    const auto tone = SineBuffer(0.5f, 441.0, 20000);
    mixer.Play(&sourceA, tone, Volume(1.0f));
    Render(1025);  // the change lands on a crest, where a jump would show most
    mixer.Update(&sourceA, Volume(0.05f));
    const std::vector<float> after = Render(2000);
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < after.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(after[i] - after[i - 1]));
    }
    // The steepest step the tone makes by itself, amplitude times phase advance per frame: 0.5 x
    // 0.0628 = 0.0314. The limit allows 5 percent more for the slope the moving gain adds.
    const float toneStep = 0.5f * 2.0f * std::numbers::pi_v<float> * 441.0f / kRate;
    EXPECT_LE(largestStep, toneStep * 1.05f);
    EXPECT_NEAR(PeakOf(std::span(after).subspan(kRamp)), 0.025f, 0.001f);
}

TEST_F(MixerTest, EveryChannelGetsTheSameMix) {
    mixer.PlayOneShot(&sourceA, SineBuffer(0.4f, 441.0, 1000), Volume(1.0f), 1.0f);
    // Mix counts frames, not samples: 800 frames of two interleaved channels need 1600 floats.
    std::vector<float> stereo(2 * 800);
    mixer.Mix(stereo.data(), 800, 2);
    for (std::size_t frame = 0; frame < 800; ++frame) {
        ASSERT_EQ(stereo[2 * frame], stereo[2 * frame + 1]);
    }
    EXPECT_NEAR(PeakOf(stereo), 0.4f, 0.002f);
}

TEST_F(MixerTest, LoudSumsAreSoftClippedBelowFullScale) {
    // Four shots in phase sum to 4 x 0.7 = 2.8, far over full scale. The lower bound makes sure
    // the clip bends the peak to just under 1 and does not scale the whole mix down.
    const auto tone = SineBuffer(0.7f, 441.0, 4410);
    for (int i = 0; i < 4; ++i) {
        mixer.PlayOneShot(&sourceA, tone, Volume(1.0f), 1.0f);
    }
    const std::vector<float> out = Render(4410);
    EXPECT_LE(PeakOf(out), 1.0f);
    EXPECT_GT(PeakOf(out), 0.95f);
}

TEST(SoftClip, LinearBelowTheKneeSmoothAndBoundedAbove) {
    for (float x : {0.0f, 0.25f, -0.5f, AudioMixer::kSoftClipKnee}) {
        EXPECT_FLOAT_EQ(SoftClip(x), x);
    }
    float previous = SoftClip(AudioMixer::kSoftClipKnee);
    // Walks up in steps of 0.01 and checks that the curve does not fall, does not rise faster than
    // its input, stays within 1 and mirrors for negative input. The extra 0.0001 on the step
    // allows for float rounding.
    for (float x = AudioMixer::kSoftClipKnee + 0.01f; x < 20.0f; x += 0.01f) {
        const float y = SoftClip(x);
        ASSERT_GE(y, previous) << x;
        ASSERT_LE(y - previous, 0.0101f) << "no steeper than the straight line, " << x;
        ASSERT_LE(y, 1.0f);
        ASSERT_FLOAT_EQ(SoftClip(-x), -y);
        previous = y;
    }
    EXPECT_GT(SoftClip(20.0f), 0.999f);
}

TEST_F(MixerTest, SourcesAreLimitedAndReleasedOnesFreeTheirPlace) {
    const auto tone = SineBuffer(0.1f, 441.0, 100);
    // One more than the limit. The vector is not resized afterwards, so the element addresses that
    // identify the sources stay valid.
    std::vector<int> sources(AudioMixer::kMaxSources + 1);
    for (int i = 0; i < AudioMixer::kMaxSources; ++i) {
        ASSERT_TRUE(mixer.Play(&sources[static_cast<std::size_t>(i)], tone, Volume(1.0f)));
    }
    int& extra = sources.back();
    EXPECT_FALSE(mixer.Play(&extra, tone, Volume(1.0f)));
    EXPECT_FALSE(mixer.IsPlaying(&extra));
    // Nothing has been mixed yet, so Release has to free the place by itself, without waiting for
    // a render.
    mixer.Release(&sources.front());
    EXPECT_FALSE(mixer.IsPlaying(&sources.front()));
    EXPECT_TRUE(mixer.Play(&extra, tone, Volume(1.0f)));
    EXPECT_TRUE(mixer.IsPlaying(&extra));
    Render(200);
    EXPECT_FALSE(mixer.IsPlaying(&extra));
}

TEST_F(MixerTest, EmptyOrMissingSamplesPlaySilenceAndEndAtOnce) {
    mixer.Play(&sourceA, SineBuffer(0.4f, 441.0, 5000), Volume(1.0f));
    // A null clip still replaces the one running: the source stops counting as playing at once,
    // and the old tone gets the ramp to fade before silence is checked.
    mixer.Play(&sourceA, nullptr, Volume(1.0f));
    EXPECT_FALSE(mixer.IsPlaying(&sourceA));
    mixer.PlayOneShot(&sourceA, std::make_shared<PcmBuffer>(), Volume(1.0f), 1.0f);
    Render(kRamp + 1);
    EXPECT_EQ(PeakOf(Render(500)), 0.0f);
}

TEST_F(MixerTest, NonsenseSettingsStayAudibleAndFinite) {
    AudioMixer::SourceSettings settings = Volume(1.0f);
    settings.pitch = std::nanf("");
    mixer.PlayOneShot(&sourceA, SineBuffer(0.4f, 441.0, 1000), settings, std::nanf(""));
    settings.pitch = 1e9f;
    // The two sources are summed into one output, so a single NaN or infinity from either would
    // spoil the frame for both. The checks ask for finite samples within full scale, whatever the
    // settings.
    mixer.PlayOneShot(&sourceB, SineBuffer(0.4f, 441.0, 1000), settings, 1e9f);
    for (float sample : Render(1000)) {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_LE(std::abs(sample), 1.0f);
    }
}

}  // namespace
}  // namespace nw::test
