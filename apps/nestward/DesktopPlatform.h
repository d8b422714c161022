#pragma once
// Every service of the on-screen game, owned in one place: SDL input (keyboard, gamepads,
// touch), rumble, SDL audio with the synthesized sounds, the packaged and persistent folders,
// the log (to standard error), the cloud SDK, the local ad service, the display and the one
// random source. It must outlive the scene built on its services.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "WatchedPersistentFolder.h"
#include "platform/core/Display.h"
#include "platform/core/FolderPackagedFiles.h"
#include "platform/core/FolderPersistentFolder.h"
#include "platform/core/Haptics.h"
#include "platform/core/LocalAdService.h"
#include "platform/core/LocalCloudSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"

namespace nw {
class SoundLibrary;
}  // namespace nw

namespace nw::app {

class DesktopPlatform {
  public:
    struct Folders {
        std::string packaged;    // an existing folder
        std::string persistent;  // an existing folder
        // Called after each change to the persistent folder (the browser saves it then).
        std::function<void()> persistentChanged;
    };

    DesktopPlatform(const Folders& folders, std::uint32_t seed, int width, int height);
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Services services();
    // Makes every sound the scene names now, before the first frame needs one.
    void PreloadSounds(const SoundLibrary& sounds);

    Log& log() { return log_; }
    SdlInput& input() { return input_; }
    Display& display() { return display_; }
    LocalAdService& ads() { return ads_; }
    const PackagedFiles& packaged() const { return packaged_; }

  private:
    Log log_;
    SdlInput input_;
    Haptics haptics_;
    SdlAudioDevice audio_;
    FolderPackagedFiles packaged_;
    FolderPersistentFolder persistent_;
    WatchedPersistentFolder watched_;
    LocalCloudSdk cloud_;
    LocalAdService ads_;
    Display display_;
    Random random_;
};

}  // namespace nw::app
