#pragma once
// The scene's sound clips by name. They carry no samples yet: the headless backend only needs
// their names, and the on-screen backend makes the sounds for them.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/AudioClip.h"

namespace nw {

class SoundLibrary {
  public:
    // The effects GameManager plays, by the names of its clip fields.
    static constexpr std::array<std::string_view, 16> kEffectNames = {
        "jump",   "dash", "seedPop", "lostHalo", "gotHalo", "peck",   "dead", "bonus",
        "pickup", "plop", "timber",  "dip",      "reset",   "rotate", "beep", "timer"};
    // The notes of a rising major scale, "note0" to "note7", played in delivery order.
    static constexpr int kOctaveNotes = 8;
    static constexpr std::string_view kMusicName = "music";

    SoundLibrary();

    // The effect of that name; asking for one the library lacks is a scene-data error.
    const AudioClip& effect(std::string_view name) const;
    const std::vector<AudioClip>& octave() const { return octave_; }
    const AudioClip& music() const { return music_; }

  private:
    std::vector<AudioClip> effects_;
    std::vector<AudioClip> octave_;
    AudioClip music_;
};

}  // namespace nw
