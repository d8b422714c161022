#pragma once
// The on-screen game's sound: an SDL audio device fed by an AudioMixer from SDL's audio
// thread. Clips without samples of their own get them from the resolver, once per name.
//
// Nothing here holds up the window: the device starts on a thread of its own (opening it, or
// finding there is none, can take a tenth of a second), and clips handed to Preload are made on
// that thread too, in the order given. A clip asked for before it is made plays as soon as it
// is; one nobody preloaded is made on the spot, on the game thread.
//
// Without a usable audio device (none present, or a driver that fails to open) the game runs
// silent: one log line says so and every operation does nothing. Lines from the start-up thread
// reach the log on the game thread's next call.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/AudioClip.h"
#include "platform/core/AudioDevice.h"
#include "platform/sdl/AudioMixer.h"

struct SDL_Thread;

namespace nw {

class Log;

class SdlAudioDevice : public AudioDevice {
  public:
    using Resolver = std::function<std::shared_ptr<const PcmBuffer>(const AudioClip&)>;

    // The mixer's rate; SDL converts for a device that runs at another.
    static constexpr int kSampleRate = 44100;
    // Frames per callback: 512 is about 12 ms, short enough that a hop sounds with its step.
    static constexpr int kBufferFrames = 512;

    // Starts opening the default output device; returns at once. The resolver runs on the
    // start-up thread for preloaded clips, so it must not touch the game's state.
    SdlAudioDevice(Log& log, Resolver resolver);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Waits until the device has started or given up and every preloaded clip is made.
    void Settle();
    // Started and playing (false while it is still starting, and when silent).
    bool isOpen() const;
    // Makes the clip's samples ahead of its first play, on the start-up thread.
    void Preload(const AudioClip& clip);

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void Changed(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Released(AudioSource& source) override;

  private:
    enum class State { Starting, Open, Silent };
    // A play of a clip still being made.
    struct Waiting {
        const AudioSource* source;
        std::string clip;
        bool oneShot;
        AudioMixer::SourceSettings settings;
        float volumeScale;
    };

    static void Callback(void* self, std::uint8_t* stream, int bytes);
    static int Start(void* self);
    void Run();   // the start-up thread
    bool Open();  // on the start-up thread; true when the device plays
    // The clip's samples when they are made; null, with `waiting` set, while the start-up
    // thread still makes them. Holds the lock.
    std::shared_ptr<const PcmBuffer> Samples(const AudioClip& clip, bool* waiting);
    std::shared_ptr<const PcmBuffer> Make(const AudioClip& clip);  // resolves; notes a miss
    void PlayWaiting(const std::string& clip);                     // holds the lock
    void Forget(const AudioSource& source, bool oneShotsToo);      // holds the lock
    // True when calls should go on; also hands the start-up thread's lines to the log.
    bool Usable() const;
    void NoteFull(std::string_view what);  // holds the lock

    Log& log_;
    Resolver resolver_;
    AudioMixer mixer_{kSampleRate};
    int channels_ = 2;

    mutable std::mutex mutex_;  // guards everything below and the mixer's game-thread side
    mutable std::condition_variable changed_;
    State state_ = State::Starting;
    std::uint32_t device_ = 0;   // SDL_AudioDeviceID; 0: none
    bool audioStarted_ = false;  // SDL's audio subsystem is up
    bool stopping_ = false;
    bool making_ = false;  // the start-up thread is making a clip
    std::deque<AudioClip> toMake_;
    std::unordered_set<std::string> queued_;  // names in toMake_ or being made
    // Resolved samples by clip name, including the names that have none.
    std::unordered_map<std::string, std::shared_ptr<const PcmBuffer>> cache_;
    std::vector<Waiting> waiting_;
    mutable std::vector<std::string> infoLines_;
    mutable std::vector<std::string> errorLines_;
    bool reportedFull_ = false;
    SDL_Thread* starter_ = nullptr;  // SDL's own, so its per-thread state is freed with it
};

}  // namespace nw
