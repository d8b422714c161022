#pragma once
// The headless audio device: plays nothing, records the clip name of every Play and
// PlayOneShot since the last TakeSounds, and keeps each source's state (playing or not).
// A clip plays until it is stopped: without samples there is no length to end it.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/AudioDevice.h"

namespace nw {

class RecordingAudio : public AudioDevice {
  public:
    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void Changed(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Released(AudioSource& source) override;

    // Names of the clips started since the last call, in order.
    std::vector<std::string> TakeSounds();
    // One entry per play, with the volume it was asked for.
    struct Played {
        std::string clip;
        float volume;  // the source's volume x the one-shot's scale; 0 while muted
    };
    const std::vector<Played>& played() const { return played_; }

  private:
    struct SourceState {
        std::string clip;
        bool playing = false;
    };

    std::unordered_map<const AudioSource*, SourceState> sources_;
    std::vector<Played> played_;
};

}  // namespace nw
