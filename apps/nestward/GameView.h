#pragma once
// What the player sees, for the window and for screenshots alike: the scene renderer and, in
// its overlay, the HUD and menus (UiRenderer). Needs a current GL 3.3 context (SdlWindow) and
// lives no longer than it; the scene it shows must outlive it.
//
//   auto view = GameView::Create(packaged);   // fails with a message naming what is missing
//   (*view)->Show(scene);                     // this scene's HUD and menus from now on
//   (*view)->Render(scene, {0, width, height});

#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/sdl/SceneRenderer.h"

namespace nw {
class PackagedFiles;
class Scene;
class UiInput;
class UiRenderer;
}  // namespace nw

namespace nw::app {

class GameView {
  public:
    // Starts the renderer and reads the HUD's fonts from the packaged files.
    static Result<std::unique_ptr<GameView>, std::string> Create(const PackagedFiles& packaged);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // The overlay draws this scene's HUD and menus; `input`, when given, shows the controls a
    // pointer holds pressed.
    void Show(const Scene& scene, const UiInput* input = nullptr);
    // False when the frame was not drawn (the window's renderer keeps its frames: see
    // SceneRenderer::SetKeepFrames), so there is nothing new to present.
    bool Render(const Scene& scene, const FrameTarget& target);
    SceneRenderer& renderer() { return *renderer_; }

  private:
    GameView() = default;

    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace nw::app
