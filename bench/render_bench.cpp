// Frame time of the renderer drawing a full 10x10 board at 1280x720 offscreen (llvmpipe when
// there is no GPU), at each quality level, and the process's resident memory after warming up.
// Runs without a display: SDL_VIDEODRIVER defaults to "offscreen" here.
//
// Two boards: the game's own (the real scene, level 01 loaded and in play, on the headless
// platform), and a synthetic one shaped like it: 100 tiles of 3 to 6 primitives each (ground,
// tops, markers, logs, boulders), water between them, a bird with a blob shadow, and the
// game's camera rig. NESTWARD_RENDER_BENCH_PNG=FOLDER writes each run's last frame there.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "HeadlessGame.h"
#include "TemporaryFolder.h"
#include "flow/GameManager.h"
#include "platform/core/BlobShadow.h"
#include "platform/core/Camera.h"
#include "platform/core/FolderPackagedFiles.h"
#include "platform/core/Material.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlWindow.h"

namespace nw {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kSpacing = 16.0f;
constexpr float kCentre = 7.5f;

// A resident-memory line of /proc/self/status ("VmRSS:", "RssAnon:", "RssFile:") in
// megabytes, or -1 where there is none.
double ResidentMegabytes(const std::string& line = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == line) {
            double kilobytes = 0.0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1.0;
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class SyntheticBoard {
  public:
    SyntheticBoard() {
        MakeCamera();
        for (int x = 0; x < 10; ++x) {
            for (int z = 0; z < 10; ++z) {
                MakeTile(x, z, (x * 7 + z * 3) % 6);
            }
        }
        MakeBird();
        scene.FinishLoading();
    }

    Scene scene{Services{}};

  private:
    std::shared_ptr<Material> Colour(const char* name, Color colour,
                                     MaterialKind kind = MaterialKind::Opaque) {
        return std::make_shared<Material>(name, colour, kind);
    }

    GameObject& Mesh(GameObject& parent, const char* mesh, const std::shared_ptr<Material>& m,
                     glm::vec3 position, glm::vec3 size) {
        GameObject& node = scene.CreateObject(mesh, &parent);
        node.SetLocalPosition(position);
        node.SetLocalScale(size);
        node.AddComponent<MeshRenderer>(mesh, m);
        return node;
    }

    void MakeCamera() {
        GameObject& rig = scene.CreateObject("CamHandle");
        rig.SetLocalPosition({80.0f, 0.0f, 80.0f});
        rig.SetLocalEulerAngles({-45.0f, 315.0f, 0.0f});
        GameObject& view = scene.CreateObject("MainCamera", &rig);
        view.SetLocalPosition({0.0f, 0.0f, 300.0f});
        view.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto& camera = view.AddComponent<Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(90.0f);
        GameObject& floor = scene.CreateObject("Floor");
        Mesh(floor, "plane", pond_, {80.0f, -4.0f, 80.0f}, {400.0f, 1.0f, 400.0f});
    }

    // Six kinds, as the game's: water, grass, pad, rock with a log, stone block, boulder.
    void MakeTile(int x, int z, int kind) {
        GameObject& tile = scene.CreateObject("Tile");
        tile.SetLocalPosition({x * kSpacing, 0.0f, z * kSpacing});
        const glm::vec3 c{kCentre, 0.0f, kCentre};
        const glm::vec3 ground{15.0f, 3.0f, 15.0f};
        switch (kind) {
            case 0:
                Mesh(tile, "plane", water_, c, {16.0f, 1.0f, 16.0f});
                Mesh(tile, "ring", ripple_, c + glm::vec3(0, 0.2f, 0), {6.0f, 1.0f, 6.0f});
                Mesh(tile, "disc", pad_, c + glm::vec3(3, 0.1f, 2), {3.0f, 1.0f, 3.0f});
                break;
            case 1:
                Mesh(tile, "cube", grass_, c + glm::vec3(0, -0.5f, 0), {15.0f, 1.0f, 15.0f});
                Mesh(tile, "cube", soil_, c + glm::vec3(0, -2.0f, 0), {14.0f, 2.0f, 14.0f});
                Mesh(tile, "sphere", seed_, c + glm::vec3(0, 1.5f, 0), {2.4f, 3.0f, 2.4f});
                Mesh(tile, "cone", grass_, c + glm::vec3(0, 3.6f, 0), {1.0f, 1.5f, 1.0f});
                break;
            case 2:
                Mesh(tile, "plane", water_, c, {16.0f, 1.0f, 16.0f});
                Mesh(tile, "cylinder", pad_, c + glm::vec3(0, 0.2f, 0), {13.0f, 0.4f, 13.0f});
                Mesh(tile, "sphere", flower_, c + glm::vec3(2, 1.0f, 2), {2.0f, 1.5f, 2.0f});
                break;
            case 3:
                Mesh(tile, "cube", rock_, c + glm::vec3(0, -1.5f, 0), ground);
                Mesh(tile, "cylinder", bark_, c + glm::vec3(0, 8.0f, 0), {7.0f, 16.0f, 7.0f});
                Mesh(tile, "disc", rings_, c + glm::vec3(0, 16.05f, 0), {6.0f, 1.0f, 6.0f});
                Mesh(tile, "cube", rock_, c + glm::vec3(4, 0.5f, -4), {3.0f, 1.0f, 3.0f});
                Mesh(tile, "sphere", rock_, c + glm::vec3(-4, 0.5f, 4), {3.0f, 2.0f, 3.0f});
                break;
            case 4:
                Mesh(tile, "cube", block_, c + glm::vec3(0, 2.0f, 0), {15.0f, 10.0f, 15.0f});
                Mesh(tile, "cube", rock_, c + glm::vec3(0, 7.5f, 0), {13.0f, 1.0f, 13.0f});
                Mesh(tile, "cube", block_, c + glm::vec3(0, 8.5f, 0), {6.0f, 1.0f, 6.0f});
                break;
            default: {
                Mesh(tile, "cube", rock_, c + glm::vec3(0, -1.5f, 0), ground);
                GameObject& boulder =
                    Mesh(tile, "sphere", rock_, c + glm::vec3(0, 6, 0), {13.0f, 12.0f, 13.0f});
                boulder.AddComponent<BlobShadow>(7.0f);
                Mesh(tile, "sphere", grass_, c + glm::vec3(-3, 10.5f, 2), {5.0f, 2.0f, 4.0f});
                Mesh(tile, "cone", rock_, c + glm::vec3(5, 1.0f, 5), {2.0f, 2.0f, 2.0f});
                Mesh(tile, "cone", rock_, c + glm::vec3(-5, 1.0f, -5), {2.0f, 3.0f, 2.0f});
                Mesh(tile, "cube", sand_, c + glm::vec3(0, -0.05f, 5.5f), {12.0f, 0.1f, 3.0f});
                break;
            }
        }
    }

    void MakeBird() {
        GameObject& bird = scene.CreateObject("Bird");
        bird.SetLocalPosition({4 * kSpacing + kCentre, 0.0f, 4 * kSpacing + kCentre});
        bird.AddComponent<BlobShadow>(5.0f);
        Mesh(bird, "sphere", feathers_, {0, 5, 0}, {8.0f, 7.0f, 9.0f});
        Mesh(bird, "sphere", feathers_, {0, 10, 3}, {5.0f, 5.0f, 5.0f});
        Mesh(bird, "cone", beak_, {0, 10, 6.5f}, {1.5f, 3.0f, 1.5f})
            .SetLocalEulerAngles({90, 0, 0});
        Mesh(bird, "sphere", eye_, {1.8f, 11, 4.5f}, glm::vec3(1.0f));
        Mesh(bird, "sphere", eye_, {-1.8f, 11, 4.5f}, glm::vec3(1.0f));
        Mesh(bird, "ring", halo_, {0, 14, 3}, {5.0f, 1.0f, 5.0f});
    }

    std::shared_ptr<Material> pond_ = Colour("pond", {0.36f, 0.67f, 0.77f});
    std::shared_ptr<Material> water_ =
        Colour("water", {0.55f, 0.8f, 0.92f, 0.35f}, MaterialKind::Water);
    std::shared_ptr<Material> ripple_ = Colour("ripple", {0.9f, 0.97f, 1.0f, 0.6f});
    std::shared_ptr<Material> pad_ = Colour("pad", {0.25f, 0.59f, 0.31f});
    std::shared_ptr<Material> flower_ = Colour("flower", {0.96f, 0.67f, 0.78f});
    std::shared_ptr<Material> grass_ = Colour("grass", {0.41f, 0.69f, 0.28f});
    std::shared_ptr<Material> soil_ = Colour("soil", {0.44f, 0.33f, 0.22f});
    std::shared_ptr<Material> seed_ = Colour("seed", {0.94f, 0.78f, 0.38f});
    std::shared_ptr<Material> rock_ = Colour("rock", {0.54f, 0.53f, 0.49f});
    std::shared_ptr<Material> block_ = Colour("block", {0.41f, 0.4f, 0.43f});
    std::shared_ptr<Material> bark_ = Colour("bark", {0.48f, 0.32f, 0.19f});
    std::shared_ptr<Material> rings_ = Colour("rings", {0.84f, 0.69f, 0.47f});
    std::shared_ptr<Material> sand_ = Colour("sand", {0.89f, 0.81f, 0.59f});
    std::shared_ptr<Material> feathers_ = Colour("feathers", {0.98f, 0.98f, 0.96f});
    std::shared_ptr<Material> beak_ = Colour("beak", {0.96f, 0.59f, 0.16f});
    std::shared_ptr<Material> eye_ = Colour("eye", {0.09f, 0.09f, 0.11f});
    std::shared_ptr<Material> halo_ = Colour("halo", {1.0f, 0.95f, 0.6f, 0.8f});
};

// One window and renderer for every run of the benchmark.
struct RenderRig {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::string error;

    static RenderRig& Get() {
        static RenderRig rig = Make();
        return rig;
    }

  private:
    static RenderRig Make() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderRig rig;
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        auto window = SdlWindow::Open(options);
        if (!window) {
            rig.error = window.error();
            return rig;
        }
        rig.window = std::move(window).value();
        auto renderer = SceneRenderer::Create();
        if (!renderer) {
            rig.error = renderer.error();
            return rig;
        }
        rig.renderer = std::move(renderer).value();
        return rig;
    }
};

// The real game booted headless and brought into play on its first level.
class PlayingGame {
  public:
    PlayingGame() : data_("nestward-render-bench") {
        sim::HeadlessGameOptions options;
        options.packaged = std::make_unique<FolderPackagedFiles>(NESTWARD_PACKAGED_DIR);
        options.dataPath = data_.path();
        game_ = std::make_unique<sim::HeadlessGame>(std::move(options));
        game_->RunFrames(32);
        game_->game().gm().StartGame();
        for (int i = 0; i < 120 && !game_->game().gm().playing; ++i) {
            game_->RunFrame();
        }
        game_->RunFrames(61);
    }
    bool playing() { return game_->game().gm().playing; }
    Scene& scene() { return game_->scene(); }

  private:
    sim::TemporaryFolder data_;
    std::unique_ptr<sim::HeadlessGame> game_;
};

// The 1280x720 offscreen surface a run draws into; none, and the run skipped, when there is no
// renderer or no surface.
std::optional<Screenshot> OffscreenSurface(benchmark::State& state) {
    const RenderRig& rig = RenderRig::Get();
    if (!rig.renderer) {
        state.SkipWithError(rig.error.c_str());
        return std::nullopt;
    }
    auto shot = Screenshot::Create(kWidth, kHeight);
    if (!shot) {
        state.SkipWithError(shot.error().c_str());
        return std::nullopt;
    }
    return std::move(shot).value();
}

void RenderFrames(benchmark::State& state, Scene& scene, const std::string& name) {
    RenderRig& rig = RenderRig::Get();
    auto shot = OffscreenSurface(state);
    if (!shot) {
        return;
    }
    const int quality = static_cast<int>(state.range(0));
    const FrameTarget target{shot->framebuffer().id(), kWidth, kHeight};
    // A HUD's worth of quads on top, as the game draws every frame.
    rig.renderer->SetOverlayHook([](OverlayPainter& painter) {
        for (int i = 0; i < 40; ++i) {
            painter.FillRect({20.0f + 30.0f * i, 20.0f}, {24.0f, 24.0f},
                             Color{1.0f, 0.9f, 0.3f, 0.9f});
        }
    });
    const double start = scene.time().unscaledTime;
    auto frame = [&](double seconds) {
        scene.time().unscaledTime = start + seconds;
        rig.renderer->Render(scene, target, quality);
        glFinish();  // the frame counts once it is drawn, as presenting it would wait
    };
    for (int warm = 0; warm < 5; ++warm) {
        frame(warm / 60.0);
    }
    double t = 0.0;
    for (auto _ : state) {
        frame(t += 1.0 / 60.0);
    }
    state.counters["meshes"] = rig.renderer->stats().meshes;
    state.counters["draw_calls"] = rig.renderer->stats().drawCalls;
    // All resident memory, and its two parts: our own and the drivers' heaps, and the pages of
    // mapped files (mostly the shared libraries of the GL stack, LLVM's among them).
    state.counters["rss_MB"] = ResidentMegabytes();
    state.counters["rss_anon_MB"] = ResidentMegabytes("RssAnon:");
    state.counters["rss_file_MB"] = ResidentMegabytes("RssFile:");
    if (const char* folder = std::getenv("NESTWARD_RENDER_BENCH_PNG")) {
        const std::string path =
            std::string(folder) + "/" + name + "_q" + std::to_string(quality) + ".png";
        const std::string error =
            Screenshot::WritePng(shot->Capture(*rig.renderer, scene, quality), path);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
        }
    }
}

void BM_RenderSyntheticBoard(benchmark::State& state) {
    SyntheticBoard board;
    RenderFrames(state, board.scene, "synthetic");
}

void BM_RenderGame(benchmark::State& state) {
    PlayingGame game;
    if (!game.playing()) {
        state.SkipWithError("the game did not reach play on level 01");
        return;
    }
    RenderFrames(state, game.scene(), "game");
}

// A frame of play next to clearing the same 1280x720 surface, alternately in one loop, so both
// see the same machine: `ratio` is the frame's cost over the clear's (target: at most 3 at
// quality 1), `frame_ms` and `clear_ms` each one's mean. The clear is what a bare program's
// frame costs: clear colour and depth, and wait until it is done, as presenting would. Costs
// are the CPU time of the whole process (the software rasterizer's threads too), which is what
// a frame takes from the battery and what a busy machine does not blur as much as wall time;
// `wall_ratio` and `wall_frame_ms` are the same in wall time (quality 2's goal: under 16.7 ms).
void BM_FrameOverClear(benchmark::State& state) {
    RenderRig& rig = RenderRig::Get();
    auto shot = OffscreenSurface(state);
    if (!shot) {
        return;
    }
    PlayingGame game;
    if (!game.playing()) {
        state.SkipWithError("the game did not reach play on level 01");
        return;
    }
    const int quality = static_cast<int>(state.range(0));
    const FrameTarget target{shot->framebuffer().id(), kWidth, kHeight};
    rig.renderer->SetOverlayHook(nullptr);
    Scene& scene = game.scene();
    const double start = scene.time().unscaledTime;
    double t = 0.0;
    struct Spent {
        double cpu = 0.0;  // seconds
        double wall = 0.0;
    };
    Spent frames;
    Spent clears;
    auto timed = [](Spent& total, auto&& work) {
        const double cpu = ProcessCpuSeconds();
        const auto wall = std::chrono::steady_clock::now();
        work();
        glFinish();
        total.cpu += ProcessCpuSeconds() - cpu;
        total.wall +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    };
    for (int warm = 0; warm < 5; ++warm) {
        rig.renderer->Render(scene, target, quality);
    }
    glFinish();
    for (auto _ : state) {
        timed(clears, [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            glViewport(0, 0, kWidth, kHeight);
            glClearColor(0.47f, 0.66f, 0.71f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        });
        timed(frames, [&] {
            scene.time().unscaledTime = start + (t += 1.0 / 60.0);
            rig.renderer->Render(scene, target, quality);
        });
    }
    const auto n = static_cast<double>(state.iterations());
    const double frameMs = 1000.0 * frames.cpu / n;
    const double clearMs = 1000.0 * clears.cpu / n;
    state.counters["frame_ms"] = frameMs;
    state.counters["clear_ms"] = clearMs;
    state.counters["ratio"] = frameMs / clearMs;
    state.counters["wall_ratio"] = frames.wall / clears.wall;
    state.counters["wall_frame_ms"] = 1000.0 * frames.wall / n;
    state.counters["fps_one_core"] = 1000.0 / frameMs;  // frames a second one core could draw
}

BENCHMARK(BM_FrameOverClear)->ArgName("quality")->DenseRange(0, 2)->UseRealTime();
BENCHMARK(BM_RenderGame)
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderSyntheticBoard)
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace nw
