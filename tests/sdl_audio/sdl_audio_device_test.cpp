// The SDL audio device: it starts on a thread of its own, opens on SDL's dummy driver and
// plays through its callback thread; plays of preloaded clips wait until they are made; with
// no usable driver it says so once and stays silent.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "platform/core/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace nw::test {
namespace {

// Silent samples still take their time to play, so the tests can follow when a clip starts and
// ends. The length follows the buffer's default rate.
std::shared_ptr<const PcmBuffer> Silence(double seconds) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->samples.assign(static_cast<std::size_t>(seconds * pcm->sampleRate), 0.0f);
    return pcm;
}

// Sets SDL's audio driver for one test and puts the old setting back after it.
class AudioDriver {
  public:
    // Create it before the device, which reads the setting when it opens. Locals are destroyed in
    // reverse order, so the device then goes first and the setting outlives it.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            // Copied into a string, because the pointer from getenv may no longer be valid after
            // setenv.
            previous_ = old;
        }
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // Empty stands for no earlier setting, so the variable is removed, not set to an empty
        // string.
        if (previous_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        }
    }
    // A copy would put the old setting back a second time, and the first time too early.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

  private:
    std::string previous_;
};

struct DeviceTest : ::testing::Test {
    Log log;
    std::map<std::string, int> resolved;  // how often each name was asked for
    // The device may call this on its start-up thread and the map has no lock, so the tests read
    // `resolved` only after a Settle. Any name but "short" gives null, which stands for a sound
    // that cannot be made.
    SdlAudioDevice::Resolver resolver = [this](const AudioClip& clip) {
        ++resolved[clip.name()];
        return clip.name() == "short" ? Silence(0.05) : nullptr;
    };
};

// Polls every 5 ms for up to 5 s, since another thread brings the change about, and returns as
// soon as it comes. The last call after the loop covers a thread that slept past the deadline.
bool BecomesTrue(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

TEST_F(DeviceTest, OpensOnTheDummyDriverAndPlaysThroughItsCallback) {
    const AudioDriver driver("dummy");
    SdlAudioDevice device(log, resolver);
    device.Settle();
    ASSERT_TRUE(device.isOpen()) << SDL_GetError();
    EXPECT_TRUE(log.TakeLines().empty());

    AudioSource source;
    source.SetClip(AudioClip("short"));
    device.Play(source);
    EXPECT_TRUE(device.IsPlaying(source));
    // The callback thread plays the 50 ms clip to its end.
    EXPECT_TRUE(BecomesTrue([&] { return !device.IsPlaying(source); }));

    device.Play(source);
    device.PlayOneShot(source, AudioClip("short"), 0.5f);
    // Two plays and a one-shot of "short" share the samples from the first request.
    EXPECT_EQ(resolved["short"], 1) << "samples are made once per name";
    device.Released(source);
    EXPECT_FALSE(device.IsPlaying(source));
}

TEST_F(DeviceTest, UsesAClipsOwnSamplesAndResolvesEachMissingNameOnce) {
    const AudioDriver driver("dummy");
    SdlAudioDevice device(log, resolver);
    device.Settle();
    ASSERT_TRUE(device.isOpen());
    AudioSource source;
    // One second is long enough for the clip to be still running when it is checked two lines on.
    source.SetClip(AudioClip("own", Silence(1.0)));
    device.Play(source);
    EXPECT_TRUE(device.IsPlaying(source));
    EXPECT_EQ(resolved.count("own"), 0u);

    device.Preload(AudioClip("unknown"));
    device.Settle();
    device.PlayOneShot(source, AudioClip("unknown"), 1.0f);
    device.PlayOneShot(source, AudioClip("unknown"), 1.0f);
    // A failed lookup is remembered too: one preload and two one-shots ask the resolver once and
    // log one line.
    EXPECT_EQ(resolved["unknown"], 1);
    const std::vector<std::string> lines = log.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unknown"), std::string::npos) << lines[0];
    device.Stop(source);
    EXPECT_FALSE(device.IsPlaying(source));
}

// The game starts its music as the scene wakes, before the device or the music is ready.
TEST_F(DeviceTest, PlaysOfPreloadedClipsWaitUntilTheyAreMadeAndStopsCancelThem) {
    const AudioDriver driver("dummy");
    SdlAudioDevice device(log, resolver);
    // No Settle before the plays, so they may arrive while the device is still opening. The code
    // must give the same answers whether or not the clip is ready yet.
    device.Preload(AudioClip("short"));
    AudioSource waits;
    waits.SetClip(AudioClip("short"));
    AudioSource stopped;
    stopped.SetClip(AudioClip("short"));
    device.Play(waits);
    device.Play(stopped);
    device.Stop(stopped);
    EXPECT_TRUE(device.IsPlaying(waits)) << "a play asked for is playing from then on";
    EXPECT_FALSE(device.IsPlaying(stopped));

    device.Settle();
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(resolved["short"], 1) << "made once, on the start-up thread";
    // Checked again after Settle: opening the device must not start a play that was stopped while
    // it waited.
    EXPECT_FALSE(device.IsPlaying(stopped));
    EXPECT_TRUE(BecomesTrue([&] { return !device.IsPlaying(waits); }))
        << "the waiting play plays the 50 ms clip through to its end";
    EXPECT_TRUE(log.TakeLines().empty());
}

TEST_F(DeviceTest, WithoutAUsableDriverTheGameRunsSilentAfterOneLine) {
    const AudioDriver driver("nestward-no-such-driver");
    SdlAudioDevice device(log, resolver);
    device.Settle();
    EXPECT_FALSE(device.isOpen());

    AudioSource source;
    source.SetClip(AudioClip("short"));
    // On an open device a looping clip would run until stopped, so the false from IsPlaying below
    // means it was not playing at all, not that it had already ended.
    source.SetLoop(true);
    device.Preload(AudioClip("short"));
    device.Play(source);
    device.PlayOneShot(source, AudioClip("short"), 1.0f);
    device.Changed(source);
    EXPECT_FALSE(device.IsPlaying(source));
    device.Stop(source);
    device.Released(source);

    const std::vector<std::string> lines = log.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
    EXPECT_TRUE(resolved.empty()) << "a silent device makes no sounds";
}

TEST_F(DeviceTest, ReopensAfterAFailedAttempt) {
    {
        const AudioDriver driver("nestward-no-such-driver");
        SdlAudioDevice silent(log, resolver);
        silent.Settle();
        EXPECT_FALSE(silent.isOpen());
    }
    const AudioDriver driver("dummy");
    SdlAudioDevice device(log, resolver);
    device.Settle();
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(log.TakeLines().size(), 1u);
}

}  // namespace
}  // namespace nw::test
