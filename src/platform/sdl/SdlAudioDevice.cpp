/*
 * Plays game sounds through an SDL device while a start-up thread opens it and makes preloaded
 * clips. A play whose clip is still queued is parked in waiting_ and handed to the mixer by the
 * start-up thread once the samples are in cache_; other plays reach the mixer directly. mutex_
 * guards the state shared by the game thread and the start-up thread, and it is not recursive, so
 * Open, Usable and Settle, which take it themselves, must be called without it. Log lines are
 * collected under the lock and written by Usable.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/core/AudioSource.h"
#include "platform/core/Log.h"

namespace nw {
namespace {

// A copy, so a parked play can be started on the start-up thread without reading the AudioSource
// there.
AudioMixer::SourceSettings SettingsOf(const AudioSource& source) {
    return {.volume = source.volume(),
            .pitch = source.pitch(),
            .mute = source.mute(),
            .loop = source.loop()};
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log& log, Resolver resolver)
    : log_(log), resolver_(std::move(resolver)) {
    // The members are already initialised when the body runs, so the thread may use them at once.
    starter_ = SDL_CreateThread(&SdlAudioDevice::Start, "nestward-audio", this);
    if (!starter_) {
        // No thread to be had: start here, and make each clip when it is first played.
        const bool opened = Open();
        state_ = opened ? State::Open : State::Silent;
    }
}

int SdlAudioDevice::Start(void* self) {
    static_cast<SdlAudioDevice*>(self)->Run();
    return 0;
}

SdlAudioDevice::~SdlAudioDevice() {
    {
        const std::lock_guard lock(mutex_);
        // The start-up thread finishes the clip it is making, then leaves without making the rest
        // of toMake_.
        stopping_ = true;
    }
    changed_.notify_all();
    if (starter_) {
        // Joining comes first: the thread writes device_ and audioStarted_, which are read below
        // without the lock.
        SDL_WaitThread(starter_, nullptr);
    }
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer outlives every use of it.
        SDL_CloseAudioDevice(device_);
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Run() {
    // Runs before the lock is taken, because Open locks mutex_ itself.
    const bool opened = Open();
    std::unique_lock lock(mutex_);
    state_ = opened ? State::Open : State::Silent;
    if (!opened) {
        // Emptying toMake_ lets Settle return and leaves the loop below idle until the destructor
        // stops it.
        toMake_.clear();
        queued_.clear();
        waiting_.clear();
    }
    changed_.notify_all();
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !toMake_.empty(); });
        if (stopping_) {
            return;
        }
        const AudioClip clip = std::move(toMake_.front());
        toMake_.pop_front();
        making_ = true;
        // Resolving can be slow, so the game thread may use the device meanwhile. Its own Samples
        // call can then run the resolver for another clip at the same time.
        lock.unlock();
        std::shared_ptr<const PcmBuffer> made = resolver_ ? resolver_(clip) : nullptr;
        lock.lock();
        making_ = false;
        if (!made) {
            errorLines_.push_back("audio: no sound for clip \"" + clip.name() + "\"");
        }
        // A null result is cached too, so a clip without sound is not resolved again. The name
        // enters cache_ and leaves queued_ under one lock, so Samples finds it in one or the
        // other; PlayWaiting needs the cache entry to exist.
        cache_.emplace(clip.name(), std::move(made));
        queued_.erase(clip.name());
        PlayWaiting(clip.name());
        changed_.notify_all();
    }
}

bool SdlAudioDevice::Open() {
    // Only this thread touches SDL's audio until the state says how it went.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const std::lock_guard lock(mutex_);
        infoLines_.push_back(std::string("audio: no audio available (") + SDL_GetError() +
                             "); the game runs silent");
        return false;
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
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        // Copied before the subsystem is shut down, since later SDL calls may replace the message.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        const std::lock_guard lock(mutex_);
        infoLines_.push_back("audio: no audio device could be opened (" + error +
                             "); the game runs silent");
        return false;
    }
    // SDL opens a device paused, so the callback first reads channels_ after the unpause below.
    channels_ = obtained.channels;
    const std::lock_guard lock(mutex_);
    audioStarted_ = true;
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    // Bytes to frames: 4096 bytes of stereo float are 1024 samples, or 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / device.channels_;
    device.mixer_.Mix(reinterpret_cast<float*>(stream), frames, device.channels_);
}

void SdlAudioDevice::Settle() {
    {
        std::unique_lock lock(mutex_);
        // making_ covers the clip already taken off toMake_ but not yet in cache_.
        changed_.wait(lock,
                      [this] { return state_ != State::Starting && toMake_.empty() && !making_; });
    }
    Usable();
}

bool SdlAudioDevice::isOpen() const {
    const std::lock_guard lock(mutex_);
    return state_ == State::Open;
}

bool SdlAudioDevice::Usable() const {
    std::vector<std::string> info;
    std::vector<std::string> errors;
    bool usable = false;
    {
        const std::lock_guard lock(mutex_);
        info.swap(infoLines_);
        errors.swap(errorLines_);
        // True while still starting, so sounds asked for early are accepted and not lost.
        usable = state_ != State::Silent;
    }
    for (const std::string& line : info) {
        log_.Info(line);
    }
    for (const std::string& line : errors) {
        log_.Error(line);
    }
    return usable;
}

void SdlAudioDevice::Preload(const AudioClip& clip) {
    // Without a start-up thread nothing would empty toMake_, and a queued name would keep its
    // plays waiting for ever.
    if (!Usable() || !starter_ || clip.empty() || clip.pcm()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // The state is tested again because the device may have failed since Usable released the
        // lock. The insert comes last, so a name is marked queued only when its clip is pushed,
        // and a second preload of it stops here.
        if (state_ == State::Silent || cache_.contains(clip.name()) ||
            !queued_.insert(clip.name()).second) {
            return;
        }
        toMake_.push_back(clip);
    }
    changed_.notify_all();
}

void SdlAudioDevice::Play(AudioSource& source) {
    if (!Usable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        Forget(source, false);  // a new play replaces one still waiting
        bool waiting = false;
        auto pcm = Samples(source.clip(), &waiting);
        if (waiting) {
            waiting_.push_back({&source, source.clip().name(), false, SettingsOf(source), 1.0f});
        } else if (!mixer_.Play(&source, std::move(pcm), SettingsOf(source))) {
            NoteFull(source.clip().name());
        }
    }
    Usable();  // a clip made here may have a line to log
}

void SdlAudioDevice::Stop(AudioSource& source) {
    if (!Usable()) {
        return;
    }
    const std::lock_guard lock(mutex_);
    // One-shots still waiting are dropped as well, unlike in Play, where they are kept.
    Forget(source, true);
    mixer_.Stop(&source);
}

void SdlAudioDevice::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    if (!Usable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        bool waiting = false;
        auto pcm = Samples(clip, &waiting);
        if (waiting) {
            waiting_.push_back({&source, clip.name(), true, SettingsOf(source), volumeScale});
        } else if (!mixer_.PlayOneShot(&source, std::move(pcm), SettingsOf(source), volumeScale)) {
            NoteFull(clip.name());
        }
    }
    Usable();
}

void SdlAudioDevice::Changed(AudioSource& source) {
    // A new clip takes over at the next Play, as on every backend.
    if (!Usable()) {
        return;
    }
    const std::lock_guard lock(mutex_);
    // Parked plays hold copied settings, so a volume change made meanwhile must be written into
    // them too.
    for (Waiting& entry : waiting_) {
        if (entry.source == &source) {
            entry.settings = SettingsOf(source);
        }
    }
    mixer_.Update(&source, SettingsOf(source));
}

bool SdlAudioDevice::IsPlaying(const AudioSource& source) const {
    if (!Usable()) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    // A parked play counts as playing, but a parked one-shot does not.
    const bool waits = std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& entry) {
        return entry.source == &source && !entry.oneShot;
    });
    return waits || mixer_.IsPlaying(&source);
}

void SdlAudioDevice::Released(AudioSource& source) {
    if (!Usable()) {
        return;
    }
    const std::lock_guard lock(mutex_);
    // Parked entries hold a raw pointer to the source, so none may remain once it is released.
    Forget(source, true);
    mixer_.Release(&source);
}

std::shared_ptr<const PcmBuffer> SdlAudioDevice::Samples(const AudioClip& clip, bool* waiting) {
    *waiting = false;
    if (clip.pcm() || clip.empty()) {
        return clip.pcm();
    }
    if (const auto found = cache_.find(clip.name()); found != cache_.end()) {
        return found->second;
    }
    if (queued_.contains(clip.name())) {
        *waiting = true;
        return nullptr;
    }
    // Runs with mutex_ held, so the resolver must not call back into this device.
    std::shared_ptr<const PcmBuffer> made = resolver_ ? resolver_(clip) : nullptr;
    if (!made) {
        errorLines_.push_back("audio: no sound for clip \"" + clip.name() + "\"");
    }
    cache_.emplace(clip.name(), made);
    return made;
}

// Starts the parked plays of one clip in the order they were asked for and keeps the others: with
// a, b, a waiting and a just made, only b remains.
void SdlAudioDevice::PlayWaiting(const std::string& clip) {
    const std::shared_ptr<const PcmBuffer>& pcm = cache_.at(clip);
    std::vector<Waiting> still;
    for (Waiting& entry : waiting_) {
        if (entry.clip != clip) {
            still.push_back(std::move(entry));
            continue;
        }
        const bool played =
            entry.oneShot ? mixer_.PlayOneShot(entry.source, pcm, entry.settings, entry.volumeScale)
                          : mixer_.Play(entry.source, pcm, entry.settings);
        if (!played) {
            NoteFull(clip);
        }
    }
    waiting_ = std::move(still);
}

void SdlAudioDevice::Forget(const AudioSource& source, bool oneShotsToo) {
    std::erase_if(waiting_, [&](const Waiting& entry) {
        return entry.source == &source && (oneShotsToo || !entry.oneShot);
    });
}

void SdlAudioDevice::NoteFull(std::string_view what) {
    // Reported once per device, so a busy scene does not flood the log.
    if (!reportedFull_) {
        reportedFull_ = true;
        errorLines_.push_back("audio: too many sound sources; \"" + std::string(what) +
                              "\" stays silent");
    }
}

}  // namespace nw
