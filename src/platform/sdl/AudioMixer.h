#pragma once
// The sound mixer, free of any audio API so it runs in tests without a device.
//
// Two threads meet here. The game thread calls Play, Stop, PlayOneShot, Update and Release:
// they queue a command under a short lock and never wait for the audio thread. The audio
// thread calls Mix: it takes the queued commands by swapping two vectors under the same lock,
// applies them to state only it touches, and mixes without locking or allocating.
//
// Each source has one clip of its own (looping if asked, resampled by its pitch) and any
// number of one-shots over it, which follow the source's volume, pitch and mute. Gains glide
// over a few milliseconds, so starts, stops, mutes and volume changes never click. The sum is
// soft-clipped: untouched below kSoftClipKnee, bent smoothly toward 1 above it.
//
// Buffers handed in are kept alive by the mixer for its lifetime, so the audio thread works
// with plain pointers and never frees memory.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/PcmBuffer.h"

namespace nw {

class AudioMixer {
  public:
    using SourceKey = const void*;

    struct SourceSettings {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool mute = false;
        bool loop = false;
    };

    static constexpr int kMaxSources = 64;
    static constexpr int kMaxVoices = 128;
    static constexpr float kSoftClipKnee = 0.8f;
    // Frames a gain takes to move from 0 to 1: 3 ms at 44100 Hz.
    static constexpr int kRampFrames = 128;
    static constexpr float kMaxPitch = 4.0f;

    explicit AudioMixer(int outputRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Game thread. Play and PlayOneShot return false when the mixer has no room for another
    // source (kMaxSources); a null or empty buffer plays silence that ends at once.
    bool Play(SourceKey source, std::shared_ptr<const PcmBuffer> pcm, SourceSettings settings);
    void Stop(SourceKey source);
    bool PlayOneShot(SourceKey source, std::shared_ptr<const PcmBuffer> pcm,
                     SourceSettings settings, float volumeScale);
    void Update(SourceKey source, SourceSettings settings);
    void Release(SourceKey source);
    // Whether the source's own clip still plays: until Stop, or until a clip that does not
    // loop has been mixed to its end.
    bool IsPlaying(SourceKey source) const;

    // Audio thread: writes `frames` frames of `channels` interleaved floats, the same mono mix
    // on every channel.
    void Mix(float* out, int frames, int channels);

    int outputRate() const { return outputRate_; }

  private:
    enum class CommandKind { Play, Stop, OneShot, Update, Release };

    struct Command {
        CommandKind kind;
        int slot;
        const PcmBuffer* pcm;
        SourceSettings settings;
        float volumeScale;
        std::uint32_t playId;
    };

    struct Voice {
        const PcmBuffer* pcm = nullptr;
        double position = 0.0;  // in the buffer's samples
        float gain = 0.0f;      // where the ramp is now
        float volumeScale = 1.0f;
        int slot = -1;  // -1: the voice is free
        bool main = false;
        bool stopping = false;
        std::uint32_t playId = 0;
    };

    // Game-thread side.
    int SlotFor(SourceKey source);
    void Retain(const std::shared_ptr<const PcmBuffer>& pcm);
    void Push(const Command& command);

    // Audio-thread side.
    void ApplyCommands();
    void Apply(const Command& command);
    int FreeVoice() const;
    void StartVoice(const Command& command, bool main);
    // Fades out the slot's voices: every one, or only its own clip.
    void StopVoicesOf(int slot, bool oneShotsToo);
    void MixVoice(Voice& voice, float* mono, int frames);
    void EndVoice(Voice& voice);

    const int outputRate_;

    // Game thread only.
    std::unordered_map<SourceKey, int> slots_;
    std::vector<int> freeSlots_;
    std::array<std::uint32_t, kMaxSources> currentPlay_{};  // 0: not playing
    std::uint32_t nextPlayId_ = 1;
    std::vector<std::shared_ptr<const PcmBuffer>> retained_;

    // Shared: the queue, and the id of the last play of each slot that ran to its end.
    std::mutex queueMutex_;
    std::vector<Command> queue_;
    std::array<std::atomic<std::uint32_t>, kMaxSources> finishedPlay_{};

    // Audio thread only.
    std::vector<Command> inbox_;
    std::array<SourceSettings, kMaxSources> sources_{};
    std::array<Voice, kMaxVoices> voices_{};
    std::vector<float> scratch_;
};

// The mixer's soft clip, applied to every output sample.
float SoftClip(float sample);

}  // namespace nw
