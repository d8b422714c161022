/*
 * Plays a script in a headless game and writes its last frame as a PNG. The script and the folders
 * are settled first, then a hidden window supplies the GL context that the capture and the view
 * draw with, and only then does the game run. Each failure ends the run with a message and an exit
 * status.
 */
#include "ScreenshotMode.h"

#include <cstdlib>
#include <iostream>

#include "GameView.h"
#include "HeadlessGame.h"
#include "PackagedFolder.h"
#include "RunFolders.h"
#include "ScriptRunner.h"
#include "TemporaryFolder.h"
#include "platform/core/FolderPackagedFiles.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlWindow.h"

namespace nw::app {

namespace {

// A variable set to an empty string counts as unset.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A hidden window only for its GL context. Without a display, or when the display cannot
// give one, SDL's offscreen driver does (unless SDL_VIDEODRIVER names a driver already).
Result<std::unique_ptr<SdlWindow>, std::string> OpenHiddenWindow(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
    if (!driverAsked && !HasDisplay()) {
        options.videoDriver = "offscreen";
    }
    auto window = SdlWindow::Open(options);
    // A failure is final when the environment named the driver or offscreen was already tried;
    // otherwise a display that could not give a window leads to one offscreen attempt.
    if (window || driverAsked || !options.videoDriver.empty()) {
        return window;
    }
    options.videoDriver = "offscreen";
    return SdlWindow::Open(options);
}

}  // namespace

// The caller must have set options.screenshot, which is dereferenced when the picture is written.
int RunScreenshot(const GameOptions& options, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    std::vector<sim::Command> commands;
    if (options.script) {
        auto loaded = sim::LoadScript(*options.script, in);
        if (!loaded) {
            err << "nestward: " << loaded.error() << "\n";
            return 2;
        }
        commands = std::move(*loaded);
    }
    const sim::ScriptRunner runner(commands);
    auto packaged = FindPackagedFolder(options.packaged);
    if (!packaged) {
        err << "nestward: " << packaged.error() << "\n";
        return 1;
    }
    // Declared before the game so that it is destroyed after it, as the game's data path may lie
    // inside.
    sim::TemporaryFolder temporary("nestward-shot");
    auto dataPath = sim::ChooseDataFolder(options.data, temporary);
    if (!dataPath) {
        err << "nestward: " << dataPath.error().message << "\n";
        return dataPath.error().status;
    }

    // Locals die in reverse order, so the window and its context outlast the capture and the view
    // made below.
    auto window = OpenHiddenWindow(options.width, options.height);
    if (!window) {
        err << "nestward: " << window.error() << "\n";
        return 1;
    }
    auto shot = Screenshot::Create(options.width, options.height);
    if (!shot) {
        err << "nestward: " << shot.error() << "\n";
        return 1;
    }
    FolderPackagedFiles files(*packaged);
    auto view = GameView::Create(files);
    if (!view) {
        err << "nestward: " << view.error() << "\n";
        return 1;
    }

    sim::HeadlessGameOptions gameOptions;
    // The game owns its packaged files, so it gets its own object beside the one the view was
    // created from.
    gameOptions.packaged = std::make_unique<FolderPackagedFiles>(*packaged);
    gameOptions.dataPath = *dataPath;
    gameOptions.seed = options.seed.value_or(1);
    gameOptions.width = options.width;
    gameOptions.height = options.height;
    sim::HeadlessGame game(std::move(gameOptions));
    game.platform().log().SetSink(Log::StderrSink());
    (*view)->Show(game.scene());

    // Without --frames the script sets the length, but at least one frame runs: a default of 0
    // becomes 1.
    runner.Run(game, options.frames.value_or(std::max<std::int64_t>(1, runner.DefaultFrames())),
               out);
    // Flushing brings out a failed write now, so the stream's state can decide the exit status at
    // the end.
    out.flush();
    // The last frame as the window would have shown it.
    const RgbaImage image = shot->Capture((*view)->renderer(), game.scene());
    if (std::string failed = Screenshot::WritePng(image, *options.screenshot); !failed.empty()) {
        err << "nestward: " << failed << "\n";
        return 1;
    }
    return out ? 0 : 1;
}

}  // namespace nw::app
