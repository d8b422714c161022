/*
 * Joins the scene renderer and the HUD renderer, which draws through the first one's overlay hook.
 * Create yields a view only when both have started.
 */
#include "GameView.h"

#include "platform/core/PackagedFiles.h"
#include "platform/core/Scene.h"
#include "platform/sdl/UiRenderer.h"

namespace nw::app {

Result<std::unique_ptr<GameView>, std::string> GameView::Create(const PackagedFiles& packaged) {
    std::unique_ptr<GameView> view(new GameView());
    auto renderer = SceneRenderer::Create();
    if (!renderer) {
        return Fail("the renderer could not start: " + renderer.error());
    }
    view->renderer_ = std::move(*renderer);
    auto ui = UiRenderer::Create(packaged);
    if (!ui) {
        return Fail(ui.error());
    }
    view->ui_ = std::move(*ui);
    return view;
}

// Defined here because deleting ui_ needs the complete UiRenderer, which the header only declares.
GameView::~GameView() = default;

void GameView::Show(const Scene& scene, const UiInput* input) {
    ui_->SetInput(input);
    // The hook holds this view's address and a reference to the scene, not copies.
    renderer_->SetOverlayHook(
        [this, &scene](OverlayPainter& painter) { ui_->Draw(scene, painter); });
}

bool GameView::Render(const Scene& scene, const FrameTarget& target) {
    return renderer_->Render(scene, target);
}

}  // namespace nw::app
