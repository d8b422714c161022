#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <utility>

#include "platform/core/AudioSource.h"
#include "platform/core/Log.h"

namespace nw {
namespace {

AudioMixer::SourceSettings SettingsOf(const AudioSource& source) {
    return {.volume = source.volume(),
            .pitch = source.pitch(),
            .mute = source.mute(),
            .loop = source.loop()};
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log& log, Resolver resolver)
    : log_(log), resolver_(std::move(resolver)) {
    Open();
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer outlives every use of it.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Info(std::string("audio: no audio available (") + SDL_GetError() +
                  "); the game runs silent");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        log_.Info(std::string("audio: no audio device could be opened (") + SDL_GetError() +
                  "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_.emplace(obtained.freq);
    channels_ = obtained.channels;
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / device.channels_;
    device.mixer_->Mix(reinterpret_cast<float*>(stream), frames, device.channels_);
}

void SdlAudioDevice::Preload(const AudioClip& clip) {
    if (isOpen() && !clip.empty()) {
        Samples(clip);
    }
}

void SdlAudioDevice::Play(AudioSource& source) {
    if (isOpen() && !mixer_->Play(&source, Samples(source.clip()), SettingsOf(source))) {
        NoteFull(source.clip().name());
    }
}

void SdlAudioDevice::Stop(AudioSource& source) {
    if (isOpen()) {
        mixer_->Stop(&source);
    }
}

void SdlAudioDevice::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    if (isOpen() && !mixer_->PlayOneShot(&source, Samples(clip), SettingsOf(source), volumeScale)) {
        NoteFull(clip.name());
    }
}

void SdlAudioDevice::Changed(AudioSource& source) {
    // A new clip takes over at the next Play, as on every backend.
    if (isOpen()) {
        mixer_->Update(&source, SettingsOf(source));
    }
}

bool SdlAudioDevice::IsPlaying(const AudioSource& source) const {
    return isOpen() && mixer_->IsPlaying(&source);
}

void SdlAudioDevice::Released(AudioSource& source) {
    if (isOpen()) {
        mixer_->Release(&source);
    }
}

std::shared_ptr<const PcmBuffer> SdlAudioDevice::Samples(const AudioClip& clip) {
    if (clip.pcm() || clip.empty()) {
        return clip.pcm();
    }
    if (const auto found = cache_.find(clip.name()); found != cache_.end()) {
        return found->second;
    }
    std::shared_ptr<const PcmBuffer> made = resolver_ ? resolver_(clip) : nullptr;
    if (!made) {
        log_.Error("audio: no sound for clip \"" + clip.name() + "\"");
    }
    cache_.emplace(clip.name(), made);
    return made;
}

void SdlAudioDevice::NoteFull(std::string_view what) {
    if (!reportedFull_) {
        reportedFull_ = true;
        log_.Error("audio: too many sound sources; \"" + std::string(what) + "\" stays silent");
    }
}

}  // namespace nw
