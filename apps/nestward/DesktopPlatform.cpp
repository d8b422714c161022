#include "DesktopPlatform.h"

#include "scene/SoundLibrary.h"
#include "scene/SoundSynth.h"

namespace nw::app {

namespace {

// The log goes to standard error from the start, so even the audio device's first line shows.
Log& WithStderr(Log& log) {
    log.SetSink(Log::StderrSink());
    return log;
}

}  // namespace

DesktopPlatform::DesktopPlatform(const Folders& folders, std::uint32_t seed, int width, int height)
    : input_(WithStderr(log_)),
      haptics_([this](HapticPulse pulse) { input_.Rumble(pulse); }),
      audio_(log_, [](const AudioClip& clip) { return SynthesizeSound(clip.name()); }),
      packaged_(folders.packaged),
      persistent_(folders.persistent),
      watched_(persistent_, folders.persistentChanged),
      display_(width, height),
      random_(seed) {
    input_.StartGamepads();
}

Services DesktopPlatform::services() {
    Services bundle;
    bundle.input = &input_;
    bundle.audio = &audio_;
    bundle.haptics = &haptics_;
    bundle.packaged = &packaged_;
    bundle.persistent = &watched_;
    bundle.log = &log_;
    bundle.ads = &ads_;
    bundle.cloud = &cloud_;
    bundle.display = &display_;
    bundle.random = &random_;
    // A desktop: no Android frame rate and no gamepad check, so haptics stay on and the pads
    // rumble (the check silences haptics whenever a pad is connected, as phones want).
    bundle.isAndroid = false;
    return bundle;
}

void DesktopPlatform::PreloadSounds(const SoundLibrary& sounds) {
    audio_.Preload(sounds.music());
    for (std::string_view name : SoundLibrary::kEffectNames) {
        audio_.Preload(sounds.effect(name));
    }
    for (const AudioClip& note : sounds.octave()) {
        audio_.Preload(note);
    }
}

}  // namespace nw::app
