// nestward in a web page: the same game as the desktop's, driven one frame per browser
// animation frame. The page (shell.html, page.js) has loaded the packaged files and the
// progress folder before main runs.

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "GameApp.h"
#include "GameOptions.h"
#include "WebStorage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

// The page says why the game could not start.
EM_JS(void, ShowFailure, (const char* message),
      { Module.nestwardPage.failed(UTF8ToString(message)); });

// The page keeps the last frames' times for the benchmark.
EM_JS(void, FrameDone, (double milliseconds), { Module.nestwardPage.frameDone(milliseconds); });

// A phone or tablet: every pointer is coarse (a finger) and none can hover. A desktop with a
// mouse, touch screen or not, answers no and keeps the touch buttons hidden until a touch.
EM_JS(int, TouchOnly, (), {
    function media(query) {
        return window.matchMedia && window.matchMedia(query).matches;
    }
    if (media('(any-pointer: fine)') || media('(any-hover: hover)')) {
        return 0;
    }
    return media('(pointer: coarse)') || navigator.maxTouchPoints > 0 ? 1 : 0;
});

namespace {

std::unique_ptr<nw::app::GameApp> game;
std::string lastState;

// A page cannot be quit: ending the loop would leave a frozen picture, so the Quit buttons go.
void HideQuitButtons(nw::GameObject& object) {
    if (object.name() == "QuitButton") {
        object.SetActive(false);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        HideQuitButtons(object.child(i));
    }
}

void HideQuitButtons(const nw::Scene& scene) {
    for (const auto& root : scene.roots()) {
        HideQuitButtons(*root);
    }
}

void RunFrame(void*) {
    static bool shown = false;
    const double started = emscripten_get_now();
    if (game && !game->Frame()) {
        emscripten_cancel_main_loop();
    }
    FrameDone(emscripten_get_now() - started);
    if (!shown) {
        shown = true;
        EM_ASM({ Module.nestwardPage.firstFrame(); });
    }
}

}  // namespace

extern "C" {

// The state of the last frame as nestward-sim dumps it (docs/sim.md): window.nestward.state().
EMSCRIPTEN_KEEPALIVE const char* nestward_state() {
    lastState = game ? game->StateJson() : std::string("null");
    return lastState.c_str();
}

// Where a shown UI object is: window.nestward.where(name).
EMSCRIPTEN_KEEPALIVE const char* nestward_where(const char* name) {
    lastState = game ? game->PlacementJson(name) : std::string("null");
    return lastState.c_str();
}

}  // extern "C"

int main() {
    EM_ASM({ Module.nestwardPage.mark('main'); });
    nw::app::GameOptions options;
    options.packaged = nw::web::kPackagedFolder;
    options.data = nw::web::kDataFolder;
    const bool kept = nw::web::StorageKept();
    auto app = nw::app::GameApp::Create(options, kept ? nw::web::SaveStorage : nullptr);
    if (!app) {
        std::cerr << "nestward: " << app.error() << "\n";
        ShowFailure(app.error().c_str());
        return 1;
    }
    game = std::move(*app);
    EM_ASM({ Module.nestwardPage.mark('game built'); });
    HideQuitButtons(game->scene());
    if (TouchOnly()) {
        game->UseTouchFromTheStart();
    }
    EM_ASM({ Module.nestwardPage.started(); });
    // 0: at the browser's own frame rate; the loop runs after main returns.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, false);
    return 0;
}
