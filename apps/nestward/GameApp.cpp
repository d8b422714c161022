#include "GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <glm/common.hpp>

#include "DesktopPlatform.h"
#include "GameView.h"
#include "JsonWriter.h"
#include "PackagedFolder.h"
#include "RunFolders.h"
#include "StateDump.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/FolderPersistentFolder.h"
#include "platform/core/Scene.h"
#include "platform/core/UiInput.h"
#include "platform/core/UiLayout.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/NestwardScene.h"
#include "scene/SceneAssets.h"
#include "ui/AdVideoScreen.h"

namespace nw::app {

namespace {

// Without vsync (some drivers, a virtual display) the loop would spin; it waits instead.
constexpr int kFallbackFrameRate = 60;

std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

bool IsFullscreenShortcut(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        return false;
    }
    const bool enter =
        key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
    return key.keysym.scancode == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

// SDL falls back to drivers that show nothing when it finds no screen; a window there would be
// a game nobody can see. Only asking for one by name (SDL_VIDEODRIVER) gets it.
std::string ScreenlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((name == "offscreen" || name == "dummy") && !(asked && *asked)) {
        return "no display: SDL found no screen to open the window on (DISPLAY and "
               "WAYLAND_DISPLAY are unset or unusable; run under a desktop or Xvfb)";
    }
    return {};
}

}  // namespace

Result<std::unique_ptr<GameApp>, std::string> GameApp::Create(
    const GameOptions& options, std::function<void()> persistentChanged) {
    std::unique_ptr<GameApp> app(new GameApp());
    if (std::string failed = app->Build(options, std::move(persistentChanged)); !failed.empty()) {
        return Fail(std::move(failed));
    }
    return app;
}

std::string GameApp::Build(const GameOptions& options, std::function<void()> persistentChanged) {
    auto packaged = FindPackagedFolder(options.packaged);
    if (!packaged) {
        return packaged.error();
    }
    std::string persistent;
    if (options.data) {
        auto asked = sim::UseDataFolder(*options.data);
        if (!asked) {
            return asked.error().message;
        }
        persistent = *asked;
    } else {
        auto player = DefaultPersistentPath();
        if (!player) {
            return "no folder for the progress file: " + player.error();
        }
        persistent = *player;
    }
    // One game per data folder, for the whole run: a second one would save its stale record
    // over this one's progress. The player may not be looking at a terminal, so say it on screen.
    auto lock = DataFolderLock::Take(persistent);
    if (!lock) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Nestward", lock.error().c_str(), nullptr);
        return lock.error();
    }
    folderLock_ = std::move(*lock);

    WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    auto window = SdlWindow::Open(windowOptions);
    if (!window) {
        return window.error();
    }
    window_ = std::move(*window);
    if (std::string missing = ScreenlessDriver(); !missing.empty()) {
        return missing;
    }

    const glm::ivec2 drawable = window_->drawableSize();
    platform_ = std::make_unique<DesktopPlatform>(
        DesktopPlatform::Folders{*packaged, persistent, std::move(persistentChanged)},
        options.seed.value_or(ClockSeed()), drawable.x, drawable.y);
    platform_->log().Info("video: " + window_->glDescription());

    auto view = GameView::Create(platform_->packaged());
    if (!view) {
        return view.error();
    }
    view_ = std::move(*view);

    scene_ = std::make_unique<Scene>(platform_->services());
    game_ = std::make_unique<NestwardScene>(*scene_);
    // Before the music starts as the scene wakes: the sounds are made off this thread.
    platform_->PreloadSounds(game_->assets().sounds());
    scene_->FinishLoading();

    // The desktop's rewarded video plays on the scene's own screen.
    AdVideoScreen& video = game_->videoScreen();
    platform_->ads().SetPresenter(&video);
    video.onSkip = [this] { platform_->ads().Skip(); };

    ui_ = std::make_unique<UiInput>(*scene_);
    ui_->SetInjector(&platform_->input());
    view_->Show(*scene_, ui_.get());
    // A frame that would look as the one shown is neither drawn nor presented.
    view_->renderer().SetKeepFrames(true);
    scene_->SetRenderHook([this](Scene& scene) {
        const glm::ivec2 size = window_->drawableSize();
        frameDrawn_ = view_->Render(scene, {0, size.x, size.y});
    });
    SyncSize();
    return {};
}

GameApp::~GameApp() {
    // The scene's objects go before the assets they point at, the renderer before its context,
    // the services after everything that uses them.
    if (platform_) {
        platform_->ads().SetPresenter(nullptr);
    }
    ui_.reset();
    scene_.reset();
    game_.reset();
    view_.reset();
    platform_.reset();
    window_.reset();
}

int GameApp::Run() {
    lastCounter_ = SDL_GetPerformanceCounter();
    for (;;) {
        const std::uint64_t frameStart = SDL_GetPerformanceCounter();
        if (!Frame()) {
            break;
        }
        const int rate = scene_->time().targetFrameRate > 0 ? scene_->time().targetFrameRate
                                                            : kFallbackFrameRate;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double wait = 1.0 / rate - spent;
        if (wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    return 0;
}

bool GameApp::Frame() {
    if (closed_ || !PumpEvents()) {
        return false;
    }
    if (lastCounter_ == 0) {
        lastCounter_ = SDL_GetPerformanceCounter();
    }
    SyncSize();
    const float dt = NextFrameTime();
    platform_->ads().Tick(dt);
    frameDrawn_ = false;
    StepScene(dt);
    frameLog_ = platform_->log().TakeLines();
    if (frameDrawn_) {
        window_->Present();
        ReportFirstFrame();
    }
    // QuitToDesktop: the game has saved what it keeps.
    return !platform_->display().quitRequested();
}

void GameApp::UseTouchFromTheStart() {
    ui_->SetTouchInUse(true);
}

std::string GameApp::StateJson() {
    FrameRecord record;
    record.log = frameLog_;
    return sim::DumpState(*scene_, *game_, record, ui_->FocusedControl());
}

std::string GameApp::PlacementJson(std::string_view name) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &width, &height);
    UiLayout layout;
    layout.Build(*scene_, width, height);
    for (const UiPlacement& placement : layout.placements()) {
        if (placement.object->name() != name) {
            continue;
        }
        glm::vec2 low(std::numeric_limits<float>::max());
        glm::vec2 high(std::numeric_limits<float>::lowest());
        for (const glm::vec2 corner : placement.Corners()) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        sim::JsonWriter json;
        json.BeginObject();
        json.Key("x").Number(low.x).Key("y").Number(low.y);
        json.Key("width").Number(high.x - low.x).Key("height").Number(high.y - low.y);
        json.EndObject();
        return json.str();
    }
    return "null";
}

// The window benchmark (bench/window) times launches by the wall clock at the first frame.
void GameApp::ReportFirstFrame() {
    if (firstFrameShown_) {
        return;
    }
    firstFrameShown_ = true;
    if (std::getenv("NESTWARD_REPORT_FIRST_FRAME")) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-frame-ns %lld\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
}

void GameApp::StepScene(float dt) {
    scene_->BeginFrame(dt);
    // The clock has moved on: the frame's presses are sampled, the touch controls' first.
    ui_->BeginFrame();
    platform_->input().BeginFrame();
    scene_->StartPending();
    scene_->FinishFrame();
}

float GameApp::NextFrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return std::min(static_cast<float>(seconds), scene_->time().maximumDeltaTime);
}

bool GameApp::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closed_ = true;
        }
        HandleEvent(event);
    }
    return !closed_;
}

void GameApp::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && IsFullscreenShortcut(event.key)) {
        window_->ToggleFullscreen();
        return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ui_->CancelPointers();
        return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        view_->renderer().ForgetShownFrame();  // what was shown may be gone
        return;
    }
    HandlePointer(event);
    // Keys and pads go the one input path: a menu's focus takes what it uses, the game the rest.
    if (const auto press = platform_->input().HandleEvent(event)) {
        ui_->Press(press->action, press->repeat);
    }
}

void GameApp::HandlePointer(const SDL_Event& event) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &width, &height);
    const auto finger = [&](const SDL_TouchFingerEvent& touch) {
        return glm::vec2(touch.x * static_cast<float>(width), touch.y * static_cast<float>(height));
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events below take them.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                ui_->PointerDown(UiInput::kMouse, {event.button.x, event.button.y});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                ui_->PointerUp(UiInput::kMouse, {event.button.x, event.button.y});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                ui_->PointerMove(UiInput::kMouse, {event.motion.x, event.motion.y});
            }
            break;
        case SDL_FINGERDOWN:
            ui_->PointerDown(static_cast<std::int64_t>(event.tfinger.fingerId),
                             finger(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            ui_->PointerMove(static_cast<std::int64_t>(event.tfinger.fingerId),
                             finger(event.tfinger));
            break;
        case SDL_FINGERUP:
            ui_->PointerUp(static_cast<std::int64_t>(event.tfinger.fingerId),
                           finger(event.tfinger));
            break;
        default:
            break;
    }
}

void GameApp::SyncSize() {
    const glm::ivec2 drawable = window_->drawableSize();
    platform_->display().SetSize(drawable.x, drawable.y);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &width, &height);
    ui_->SetWindowSize(width, height);
    if (width > 0) {
        platform_->display().SetPixelsPerPoint(static_cast<float>(drawable.x) /
                                               static_cast<float>(width));
    }
    SDL_ShowCursor(platform_->display().pointerVisible() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace nw::app
