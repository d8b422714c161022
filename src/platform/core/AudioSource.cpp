/*
 * Keeps a sound source's settings and forwards playback to the scene's audio device. Play, Stop
 * and PlayOneShot look the device up and cache it, while the setters, isPlaying and the destructor
 * use only the cached pointer. A source that has never obtained a device therefore notifies
 * nobody. The device is handed the source rather than the changed value, so each setter stores
 * before it notifies.
 */
#include "platform/core/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace nw {

// device_ is left out and starts null, so destroying a clone that never used a device releases
// nothing.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      mute_(other.mute_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    if (device_) {
        device_->Released(*this);
    }
}

void AudioSource::SetClip(AudioClip clip) {
    clip_ = std::move(clip);
    NotifyChanged();
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, since its comparisons are all false; here NaN becomes 0,
    // and 1.5 becomes 1.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    NotifyChanged();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    NotifyChanged();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    NotifyChanged();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    NotifyChanged();
}

void AudioSource::Play() {
    if (AudioDevice* audio = device(); audio && !clip_.empty()) {
        audio->Play(*this);
    }
}

void AudioSource::Stop() {
    if (AudioDevice* audio = device()) {
        audio->Stop(*this);
    }
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (AudioDevice* audio = device(); audio && !clip.empty()) {
        audio->PlayOneShot(*this, clip, volumeScale);
    }
}

bool AudioSource::isPlaying() const {
    return device_ && device_->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

AudioDevice* AudioSource::device() {
    // The scene check comes first because services() asserts on a template. A null result is not
    // remembered as final: the next call looks again.
    if (!device_ && gameObject().scene()) {
        device_ = services().audio;
    }
    return device_;
}

void AudioSource::NotifyChanged() {
    if (device_) {
        device_->Changed(*this);
    }
}

}  // namespace nw
