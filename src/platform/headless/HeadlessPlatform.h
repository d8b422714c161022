#pragma once
// Every service of the headless backend, owned in one place. The runner, per frame:
//
//   platform.BeginFrame(frame);              // this frame's scripted presses
//   scene.Step(dt);
//   FrameRecord record = platform.TakeFrameRecord();
//
// Whatever happens before the first frame (building the scene, start-up) lands in the first
// record taken, unless the runner takes one before.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Haptics.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedFiles.h"
#include "platform/core/PersistentFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/headless/FrameRecord.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingHaptics.h"
#include "platform/headless/ScriptedAdService.h"
#include "platform/headless/ScriptedCloudSdk.h"
#include "platform/headless/ScriptedInput.h"

namespace nw {

class HeadlessPlatform {
  public:
    struct Options {
        std::uint32_t seed = 1;
        bool isAndroid = false;
    };

    // `persistentPath` must be an existing folder.
    HeadlessPlatform(std::unique_ptr<PackagedFiles> packaged, std::string persistentPath,
                     Options options);
    HeadlessPlatform(std::unique_ptr<PackagedFiles> packaged,
                     std::unique_ptr<PersistentFolder> persistent, Options options);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // The bundle the scene is built with; the pointers live as long as this platform.
    Services services();

    // Makes `frame`'s scripted presses and gamepad count current.
    void BeginFrame(std::int64_t frame) { input_.BeginFrame(frame); }
    // What was played, pulsed and logged since the last call.
    FrameRecord TakeFrameRecord();

    ScriptedInput& input() { return input_; }
    RecordingAudio& audio() { return audio_; }
    Haptics& haptics() { return haptics_; }
    PackagedFiles& packaged() { return *packaged_; }
    PersistentFolder& persistent() { return *persistent_; }
    Log& log() { return log_; }
    ScriptedAdService& ads() { return ads_; }
    ScriptedCloudSdk& cloud() { return cloud_; }
    HeadlessDisplay& display() { return display_; }
    Random& random() { return random_; }

  private:
    ScriptedInput input_;
    RecordingAudio audio_;
    RecordingHaptics hapticsRecord_;
    Haptics haptics_;
    std::unique_ptr<PackagedFiles> packaged_;
    std::unique_ptr<PersistentFolder> persistent_;
    Log log_;
    ScriptedAdService ads_;
    ScriptedCloudSdk cloud_;
    HeadlessDisplay display_;
    Random random_;
    bool isAndroid_;
};

}  // namespace nw
