#pragma once
// The on-screen game's sound: an SDL audio device fed by an AudioMixer from SDL's audio
// thread. Clips without samples of their own get them from the resolver, once per name, on
// the game thread; Preload does that ahead of time for sounds that take long to make.
//
// Without a usable audio device (none present, or a driver that fails to open) the game runs
// silent: one log line says so and every operation does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/AudioClip.h"
#include "platform/core/AudioDevice.h"
#include "platform/sdl/AudioMixer.h"

namespace nw {

class Log;

class SdlAudioDevice : public AudioDevice {
  public:
    using Resolver = std::function<std::shared_ptr<const PcmBuffer>(const AudioClip&)>;

    static constexpr int kSampleRate = 44100;
    // Frames per callback: 512 is about 12 ms, short enough that a hop sounds with its step.
    static constexpr int kBufferFrames = 512;

    // Opens the default output device and starts it.
    SdlAudioDevice(Log& log, Resolver resolver);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    // Makes the clip's samples now, so its first play does not have to wait for them.
    void Preload(const AudioClip& clip);

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void Changed(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Released(AudioSource& source) override;

  private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Open();
    std::shared_ptr<const PcmBuffer> Samples(const AudioClip& clip);
    void NoteFull(std::string_view what);

    Log& log_;
    Resolver resolver_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0: silent
    int channels_ = 0;
    std::optional<AudioMixer> mixer_;
    // Resolved samples by clip name, including the names that have none.
    std::unordered_map<std::string, std::shared_ptr<const PcmBuffer>> cache_;
    bool reportedFull_ = false;
};

}  // namespace nw
