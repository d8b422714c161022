#pragma once
// The backend that turns sound sources into sound (or, headless, into a record of what played).
// Sources call it; it may keep per-source state until Released.

namespace nw {

class AudioClip;
class AudioSource;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts the source's clip from the beginning, replacing what the source was playing.
    virtual void Play(AudioSource& source) = 0;
    // Stops the source's clip and its one-shots.
    virtual void Stop(AudioSource& source) = 0;
    // Plays `clip` once over whatever the source plays, at the source's volume x volumeScale.
    virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    // The source's volume, pitch, mute, loop or clip changed.
    virtual void Changed(AudioSource& source) = 0;
    // Whether the source's own clip (not its one-shots) is playing.
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // The source is going away: forget it.
    virtual void Released(AudioSource& source) = 0;
};

}  // namespace nw
