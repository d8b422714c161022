/*
 * Keeps two separate records: sources_, keyed by the source's address, answers IsPlaying, while
 * played_ logs what was started; Play writes to both but PlayOneShot only to the log, so a
 * one-shot never makes its source count as playing.
 */
#include "platform/headless/RecordingAudio.h"

#include "platform/core/AudioSource.h"

namespace nw {
namespace {

float AudibleVolume(const AudioSource& source, float scale) {
    return source.mute() ? 0.0f : source.volume() * scale;
}

}  // namespace

void RecordingAudio::Play(AudioSource& source) {
    SourceState& state = sources_[&source];
    state.clip = source.clip().name();
    state.playing = true;
    played_.push_back({state.clip, AudibleVolume(source, 1.0f)});
}

void RecordingAudio::Stop(AudioSource& source) {
    if (auto found = sources_.find(&source); found != sources_.end()) {
        found->second.playing = false;
    }
}

void RecordingAudio::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    played_.push_back({clip.name(), AudibleVolume(source, volumeScale)});
}

void RecordingAudio::Changed(AudioSource& source) {
    // A new clip takes over only at the next Play; nothing else is kept.
    (void)source;
}

bool RecordingAudio::IsPlaying(const AudioSource& source) const {
    const auto found = sources_.find(&source);
    return found != sources_.end() && found->second.playing;
}

void RecordingAudio::Released(AudioSource& source) {
    // The key is an address, so an entry left behind would hand its playing state to a later
    // source created at the same address.
    sources_.erase(&source);
}

std::vector<std::string> RecordingAudio::TakeSounds() {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (Played& play : played_) {
        names.push_back(std::move(play.clip));
    }
    // This also empties what played() returns, volumes included.
    played_.clear();
    return names;
}

}  // namespace nw
