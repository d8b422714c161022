#pragma once
// The game in a window: opens the window and the renderer, builds the scene on the desktop
// services and runs the frame loop until the window closes or the game quits itself.
//
//   auto app = GameApp::Create(options);    // fails with a message naming what is missing
//   if (!app) { print app.error(); exit 1 }
//   return (*app)->Run();
//
// One turn of the loop: SDL events go to the input (keys, pads, hot-plugging) and through the
// UI's input path (pointer and touch; keys and pads move the focus while a menu takes it, and
// what a menu uses never reaches the game); the frame time
// is measured and clamped to Time::maximumDeltaTime; the clock moves on and the frame's presses
// are sampled; the scene steps, rendering into the window from its render hook; the frame is
// shown, unless the renderer found it would look as the one already shown (the game still steps
// every frame: only drawing is saved). F11 or Alt+Enter toggles fullscreen.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameOptions.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/Result.h"

union SDL_Event;

namespace nw {
class NestwardScene;
class Scene;
class SdlWindow;
class UiInput;
}  // namespace nw

namespace nw::app {

class DesktopPlatform;
class GameView;

class GameApp {
  public:
    // `persistentChanged`, when given, is called after each change to the progress folder.
    static Result<std::unique_ptr<GameApp>, std::string> Create(
        const GameOptions& options, std::function<void()> persistentChanged = {});
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs until the player quits; returns the exit status.
    int Run();
    // One turn of the loop, for a host that calls it once a frame (the browser); false once
    // the window has closed or the game has quit.
    bool Frame();

    // The state of the last frame as nestward-sim dumps it (its log lines included).
    std::string StateJson();
    // Where the shown UI object of that name is in the window, in window units (CSS pixels in
    // a browser): {"x":..,"y":..,"width":..,"height":..}, or null when none shows.
    std::string PlacementJson(std::string_view name);
    Scene& scene() { return *scene_; }
    // For a device whose only pointer is a finger: the touch controls show from the start, and
    // the first touch presses what it lands on.
    void UseTouchFromTheStart();

  private:
    GameApp() = default;
    std::string Build(const GameOptions& options, std::function<void()> persistentChanged);
    // Returns false when the window was closed.
    bool PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleKeyShortcut(const SDL_Event& event);
    void HandlePointer(const SDL_Event& event);
    void SyncSize();
    float NextFrameTime();
    void StepScene(float dt);
    void ReportFirstFrame();

    std::optional<DataFolderLock> folderLock_;  // released last, after every save
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<DesktopPlatform> platform_;
    std::unique_ptr<GameView> view_;
    std::unique_ptr<NestwardScene> game_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<UiInput> ui_;
    std::uint64_t lastCounter_ = 0;
    bool closed_ = false;
    std::vector<std::string> frameLog_;
    bool firstFrameShown_ = false;
    bool frameDrawn_ = false;
};

}  // namespace nw::app
