/*
 * Turns calls about sources into numbered slots, and slots into voices that are resampled, summed
 * to mono and copied to every output channel. Play and PlayOneShot find or claim the source's slot
 * and queue a command; Mix later applies the commands in the order they were queued, then mixes.
 * Each clip queued by Play gets its own play id: the game side keeps the latest in currentPlay_,
 * the audio side publishes ended ones in finishedPlay_, and IsPlaying compares the two. A slot
 * stays claimed until Release.
 */
#include "platform/sdl/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace nw {
namespace {

// Frames mixed per pass; a device asking for more is served in several passes.
constexpr int kChunkFrames = 1024;
constexpr float kMaxVolumeScale = 4.0f;

// std::clamp lets NaN through, which would make the voice's position NaN and its conversion to an
// index undefined. A negative pitch becomes 0, which holds the voice at its position.
float SafePitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, AudioMixer::kMaxPitch);
}

float SafeScale(float scale) {
    return std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, kMaxVolumeScale);
}

float MoveToward(float value, float target, float step) {
    if (value < target) {
        return std::min(value + step, target);
    }
    return std::max(value - step, target);
}

bool Playable(const std::shared_ptr<const PcmBuffer>& pcm) {
    return pcm && !pcm->samples.empty() && pcm->sampleRate > 0;
}

}  // namespace

// A magnitude of 1.0 comes out as 0.8 + 0.2 * tanh(1), about 0.952, with the sign kept.
float SoftClip(float sample) {
    constexpr float knee = AudioMixer::kSoftClipKnee;
    const float magnitude = std::abs(sample);
    if (magnitude <= knee) {
        return sample;
    }
    // Leaves the knee with slope 1 and approaches 1 without reaching it.
    const float bent = knee + (1.0f - knee) * std::tanh((magnitude - knee) / (1.0f - knee));
    return std::copysign(bent, sample);
}

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate), scratch_(kChunkFrames, 0.0f) {
    assert(outputRate > 0);
    // Filled downwards because SlotFor takes from the back, so slot 0 is handed out first.
    for (int slot = kMaxSources - 1; slot >= 0; --slot) {
        freeSlots_.push_back(slot);
    }
    queue_.reserve(64);
    inbox_.reserve(64);
}

bool AudioMixer::Play(SourceKey source, std::shared_ptr<const PcmBuffer> pcm,
                      SourceSettings settings) {
    const int slot = SlotFor(source);
    if (slot < 0) {
        return false;
    }
    if (!Playable(pcm)) {
        // Stopping also fades the source's one-shots and clears the current id, so IsPlaying turns
        // false at once.
        Stop(source);
        return true;
    }
    // The command carries only a raw pointer, so ownership has to be secured before it is queued.
    Retain(pcm);
    const std::uint32_t playId = nextPlayId_++;
    // Recording the id here makes IsPlaying true straight away, before the audio thread has seen
    // the command.
    currentPlay_[static_cast<std::size_t>(slot)] = playId;
    Push({CommandKind::Play, slot, pcm.get(), settings, 1.0f, playId});
    return true;
}

void AudioMixer::Stop(SourceKey source) {
    const auto found = slots_.find(source);
    if (found == slots_.end()) {
        return;
    }
    currentPlay_[static_cast<std::size_t>(found->second)] = 0;
    Push({CommandKind::Stop, found->second, nullptr, {}, 0.0f, 0});
}

bool AudioMixer::PlayOneShot(SourceKey source, std::shared_ptr<const PcmBuffer> pcm,
                             SourceSettings settings, float volumeScale) {
    const int slot = SlotFor(source);
    if (slot < 0) {
        return false;
    }
    // The settings sent along replace those of the whole source, so they also affect its main
    // clip. An unplayable buffer queues nothing but still returns true, since the source has a
    // slot.
    if (Playable(pcm)) {
        Retain(pcm);
        Push({CommandKind::OneShot, slot, pcm.get(), settings, SafeScale(volumeScale), 0});
    }
    return true;
}

void AudioMixer::Update(SourceKey source, SourceSettings settings) {
    // A source without a slot is ignored and does not claim one; its next Play brings settings of
    // its own.
    if (const auto found = slots_.find(source); found != slots_.end()) {
        Push({CommandKind::Update, found->second, nullptr, settings, 0.0f, 0});
    }
}

void AudioMixer::Release(SourceKey source) {
    const auto found = slots_.find(source);
    if (found == slots_.end()) {
        return;
    }
    const int slot = found->second;
    currentPlay_[static_cast<std::size_t>(slot)] = 0;
    Push({CommandKind::Release, slot, nullptr, {}, 0.0f, 0});
    slots_.erase(found);
    // The slot can be reused before the audio thread catches up: commands run in order, so this
    // Release is applied before anything the next owner queues.
    freeSlots_.push_back(slot);
}

bool AudioMixer::IsPlaying(SourceKey source) const {
    const auto found = slots_.find(source);
    if (found == slots_.end()) {
        return false;
    }
    const auto slot = static_cast<std::size_t>(found->second);
    const std::uint32_t current = currentPlay_[slot];
    // Comparing ids keeps the end of an earlier clip from ending a newer one: with play 7 current
    // and 6 reported finished, the source still plays.
    return current != 0 && finishedPlay_[slot].load(std::memory_order_acquire) != current;
}

int AudioMixer::SlotFor(SourceKey source) {
    if (const auto found = slots_.find(source); found != slots_.end()) {
        return found->second;
    }
    if (freeSlots_.empty()) {
        return -1;
    }
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_.emplace(source, slot);
    return slot;
}

void AudioMixer::Retain(const std::shared_ptr<const PcmBuffer>& pcm) {
    // Replaying a buffer keeps a single entry; identity is the pointer, not the contents.
    if (std::find(retained_.begin(), retained_.end(), pcm) == retained_.end()) {
        retained_.push_back(pcm);
    }
}

void AudioMixer::Push(const Command& command) {
    const std::lock_guard lock(queueMutex_);
    queue_.push_back(command);
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    assert(channels > 0);
    ApplyCommands();
    // A request for 2500 frames runs as 1024, 1024 and 452, since scratch_ holds one chunk.
    for (int done = 0; done < frames; done += kChunkFrames) {
        const int count = std::min(kChunkFrames, frames - done);
        float* mono = scratch_.data();
        std::fill(mono, mono + count, 0.0f);
        for (Voice& voice : voices_) {
            if (voice.slot >= 0) {
                MixVoice(voice, mono, count);
            }
        }
        float* frame = out + static_cast<std::ptrdiff_t>(done) * channels;
        for (int i = 0; i < count; ++i) {
            const float sample = SoftClip(mono[i]);
            for (int channel = 0; channel < channels; ++channel) {
                *frame++ = sample;
            }
        }
    }
}

void AudioMixer::ApplyCommands() {
    {
        // Swapping keeps both vectors' capacity, so neither side allocates for the other.
        const std::lock_guard lock(queueMutex_);
        inbox_.swap(queue_);
    }
    for (const Command& command : inbox_) {
        Apply(command);
    }
    // Must be empty before the next swap, as this vector then becomes the queue; otherwise old
    // commands would run again.
    inbox_.clear();
}

void AudioMixer::Apply(const Command& command) {
    SourceSettings& settings = sources_[static_cast<std::size_t>(command.slot)];
    switch (command.kind) {
        case CommandKind::Play:
            // A new clip replaces the old one; one-shots already sounding ring on.
            settings = command.settings;
            StopVoicesOf(command.slot, /*oneShotsToo=*/false);
            StartVoice(command, /*main=*/true);
            break;
        case CommandKind::Stop:
            StopVoicesOf(command.slot, /*oneShotsToo=*/true);
            break;
        case CommandKind::OneShot:
            settings = command.settings;
            StartVoice(command, /*main=*/false);
            break;
        case CommandKind::Update:
            settings = command.settings;
            break;
        case CommandKind::Release:
            StopVoicesOf(command.slot, /*oneShotsToo=*/true);
            settings = SourceSettings{};
            break;
    }
}

int AudioMixer::FreeVoice() const {
    for (int index = 0; index < kMaxVoices; ++index) {
        if (voices_[static_cast<std::size_t>(index)].slot < 0) {
            return index;
        }
    }
    return -1;
}

void AudioMixer::StartVoice(const Command& command, bool main) {
    const int index = FreeVoice();
    if (index < 0) {
        // Every voice is busy: this one is dropped, and a dropped clip counts as played out.
        if (main) {
            finishedPlay_[static_cast<std::size_t>(command.slot)].store(command.playId,
                                                                        std::memory_order_release);
        }
        return;
    }
    Voice& voice = voices_[static_cast<std::size_t>(index)];
    // Starting from gain 0 lets MixVoice ramp the sound in.
    voice = Voice{.pcm = command.pcm,
                  .position = 0.0,
                  .gain = 0.0f,
                  .volumeScale = main ? 1.0f : command.volumeScale,
                  .slot = command.slot,
                  .main = main,
                  .stopping = false,
                  .playId = command.playId};
}

// Stopped voices fade out over the ramp rather than cutting off.
void AudioMixer::StopVoicesOf(int slot, bool oneShotsToo) {
    for (Voice& voice : voices_) {
        if (voice.slot == slot && !voice.stopping && (voice.main || oneShotsToo)) {
            voice.stopping = true;
            if (voice.main) {
                finishedPlay_[static_cast<std::size_t>(slot)].store(voice.playId,
                                                                    std::memory_order_release);
                // The fading voice gives up its claim to the clip: were it still main, EndVoice
                // would later store its old id over that of a newer play that had already
                // finished, and IsPlaying would turn true again.
                voice.main = false;
            }
        }
    }
}

void AudioMixer::MixVoice(Voice& voice, float* mono, int frames) {
    const SourceSettings& settings = sources_[static_cast<std::size_t>(voice.slot)];
    const std::vector<float>& samples = voice.pcm->samples;
    const double size = static_cast<double>(samples.size());
    const bool looping = voice.main && settings.loop;
    // Buffer samples per output frame: a 22050 Hz buffer at pitch 1 into a 44100 Hz output gives
    // 0.5, so every second frame falls halfway between two samples.
    const double step =
        static_cast<double>(SafePitch(settings.pitch)) * voice.pcm->sampleRate / outputRate_;
    // A muted voice keeps advancing at gain 0, so unmuting picks it up where it would have been.
    const float target =
        voice.stopping || settings.mute ? 0.0f : settings.volume * voice.volumeScale;
    constexpr float rampStep = 1.0f / kRampFrames;

    for (int i = 0; i < frames; ++i) {
        if (voice.position >= size) {
            if (!looping || voice.stopping) {
                EndVoice(voice);
                return;
            }
            // Keeps the overshoot instead of jumping to 0, and copes with steps longer than the
            // buffer: position 7 in 3 samples becomes 1.
            voice.position = std::fmod(voice.position, size);
        }
        const auto index = static_cast<std::size_t>(voice.position);
        const double frac = voice.position - static_cast<double>(index);
        const float current = samples[index];
        const float next = index + 1 < samples.size() ? samples[index + 1]
                           : looping                  ? samples[0]
                                                      : 0.0f;
        const float value = current + (next - current) * static_cast<float>(frac);
        voice.gain = MoveToward(voice.gain, target, rampStep);
        mono[i] += value * voice.gain;
        voice.position += step;
        // Checked after the gain has moved, so a voice stopped before it was ever mixed ends on
        // its first frame.
        if (voice.stopping && voice.gain <= 0.0f) {
            EndVoice(voice);
            return;
        }
    }
}

void AudioMixer::EndVoice(Voice& voice) {
    if (voice.main) {
        finishedPlay_[static_cast<std::size_t>(voice.slot)].store(voice.playId,
                                                                  std::memory_order_release);
    }
    voice = Voice{};
}

}  // namespace nw
