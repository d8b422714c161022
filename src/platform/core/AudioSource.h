#pragma once
// A sound source on a scene object: one clip of its own (music, loops) plus one-shots played
// over it. Settings are plain values the scene fills; playing goes to the scene's AudioDevice.
// On a template, or in a scene without an audio device, playing does nothing.

#include "platform/core/AudioClip.h"
#include "platform/core/Component.h"

namespace nw {

class AudioDevice;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // settings only: a clone is not playing
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    void SetClip(AudioClip clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0-1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // Starts the clip each time the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    bool isPlaying() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    AudioDevice* device();
    void NotifyChanged();

    AudioClip clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = false;
    // Taken from the scene's services on first use and kept, so the destructor can release
    // this source without reaching into a scene that may itself be going away.
    AudioDevice* device_ = nullptr;
};

}  // namespace nw
