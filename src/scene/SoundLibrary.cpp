/*
 * Builds the named clips once; effect() searches its list linearly and returns a reference into
 * it.
 */
#include "scene/SoundLibrary.h"

#include <cassert>
#include <string>

namespace nw {

SoundLibrary::SoundLibrary() : music_(std::string(kMusicName)) {
    for (std::string_view name : kEffectNames) {
        effects_.emplace_back(std::string(name));
    }
    for (int note = 0; note < kOctaveNotes; ++note) {
        octave_.emplace_back("note" + std::to_string(note));
    }
}

const AudioClip& SoundLibrary::effect(std::string_view name) const {
    for (const AudioClip& clip : effects_) {
        if (clip.name() == name) {
            return clip;
        }
    }
    // Debug builds stop here; with NDEBUG the caller gets a static default clip, so the returned
    // reference stays valid.
    assert(false && "the scene asks for a sound the library lacks");
    static const AudioClip none;
    return none;
}

}  // namespace nw
