// The headless game: start-up to the title screen, building a full board, one frame of play,
// and frames per second in play as nestward-sim runs them. Targets on this machine: start-up
// under 20 ms, BuildLevel under 1 ms, at least 300,000 frames a second of play on level 01
// and 150,000 on a full board (the `of_target` counter is the measured rate over the target).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/TileGrid.h"
#include "platform/core/Action.h"
#include "platform/core/FolderPackagedFiles.h"
#include "platform/core/MemoryPackagedFiles.h"
#include "platform/core/Settings.h"

namespace {

namespace fs = std::filesystem;

// A board of every kind of tile, grass on most of it: what a full level costs to build.
nw::LevelData FullBoard() {
    nw::LevelData level;            // grass inside a moat, start and nest in the corners
    level.tileData->at(2, 2) = 5;   // pad
    level.tileData->at(3, 3) = 4;   // rock
    level.tileData->at(4, 4) = 10;  // boulder
    level.tileData->at(5, 5) = 8;   // log of height 2
    level.tileData->at(6, 6) = 6;   // block
    level.tileData->at(7, 7) = 11;  // sand
    level.tileData->at(1, 1) = 1;   // start
    auto& eggs = *level.eggData;
    eggs[0].active = true;
    eggs[1].active = true;
    (*level.itemData)[0].active = true;
    return level;
}

class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "nestward-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        path_ = pattern;
    }
    ~Scratch() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::unique_ptr<nw::sim::HeadlessGame> MakeGame(const std::string& data,
                                                bool shippedLevels = false) {
    std::unique_ptr<nw::PackagedFiles> packaged;
    if (shippedLevels) {
        packaged = std::make_unique<nw::FolderPackagedFiles>(NESTWARD_PACKAGED_DIR);
    } else {
        auto memory = std::make_unique<nw::MemoryPackagedFiles>();
        memory->Add("01.dat", nw::WriteLevel(FullBoard(), nw::settings::kNrbfLibraryName));
        packaged = std::move(memory);
    }
    nw::sim::HeadlessGameOptions options;
    options.packaged = std::move(packaged);
    options.dataPath = data;
    return std::make_unique<nw::sim::HeadlessGame>(std::move(options));
}

// Building the scene and running frame 0: start-up to the title screen, board and all.
void StartUpToTitleScreen(benchmark::State& state) {
    Scratch data;
    for (auto _ : state) {
        auto game = MakeGame(data.path());
        game->RunFrame();
        benchmark::DoNotOptimize(game->game().gm().inGame);
        state.PauseTiming();
        game.reset();
        fs::remove(fs::path(data.path()) / "save.dat");
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToTitleScreen)->Unit(benchmark::kMillisecond);

void BuildLevelOfAFullBoard(benchmark::State& state) {
    Scratch data;
    auto game = MakeGame(data.path());
    game->RunFrame();
    nw::GameManager& gm = game->game().gm();
    for (auto _ : state) {
        gm.BuildLevel();
        state.PauseTiming();
        game->RunFrame();  // the old board goes at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(BuildLevelOfAFullBoard)->Unit(benchmark::kMicrosecond);

// One frame during play: input, every component's update, routines, animators.
void OneFrameOfPlay(benchmark::State& state) {
    Scratch data;
    auto game = MakeGame(data.path());
    game->RunFrames(31);
    game->game().gm().StartGame();
    game->RunFrames(30);
    for (auto _ : state) {
        game->RunFrame();
        if (game->game().gm().timerTime > 0.9f) {
            state.PauseTiming();
            game->game().gm().timerTime = 0.0f;  // keep the try going
            state.ResumeTiming();
        }
    }
}
BENCHMARK(OneFrameOfPlay)->Unit(benchmark::kMicrosecond);

// Frames per second of play, the sim's loop without its script: on the shipped level 01
// (argument 0) and on a full board (argument 1). The bird stands; the timer is wound back
// before it runs out, so every frame is one of play.
void PlayFramesPerSecond(benchmark::State& state) {
    const bool fullBoard = state.range(0) == 1;
    const double target = fullBoard ? 150'000.0 : 300'000.0;
    Scratch data;
    auto game = MakeGame(data.path(), !fullBoard);
    game->RunFrames(31);
    game->game().gm().StartGame();
    game->RunFrames(60);
    if (!game->game().gm().playing) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    constexpr int kBatch = 1000;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game->RunFrames(kBatch);
        game->game().gm().timerTime = 0.0f;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double rate = static_cast<double>(state.iterations()) * kBatch / elapsed.count();
    state.counters["frames/s"] = rate;
    state.counters["of_target"] = rate / target;
}
BENCHMARK(PlayFramesPerSecond)->ArgName("full_board")->DenseRange(0, 1)->UseRealTime();

// A whole try at 60 frames a second: from the title screen through a win, frame by frame, as
// the solver's replays and the tests run it. Target: at least 20,000 frames a second.
void WholeTryFramesPerSecond(benchmark::State& state) {
    Scratch data;
    nw::LevelData level;
    level.tileData = nw::TileGrid(10, 10, 0);
    for (int x = 1; x <= 8; ++x) {
        level.tileData->at(x, 4) = 3;
    }
    level.tileData->at(0, 4) = 1;
    level.tileData->at(9, 4) = 2;
    (*level.eggData)[0] = {0, 5, 4, true};
    const auto bytes = nw::WriteLevel(level, nw::settings::kNrbfLibraryName);
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(fs::path(data.path()) / "save.dat");
        auto files = std::make_unique<nw::MemoryPackagedFiles>();
        files->Add("01.dat", bytes);
        nw::sim::HeadlessGameOptions options;
        options.packaged = std::move(files);
        options.dataPath = data.path();
        nw::sim::HeadlessGame game(std::move(options));
        state.ResumeTiming();
        game.RunFrames(31);
        game.game().gm().StartGame();
        game.RunFrames(13);
        // Nine hops east, one every eight frames, then the level end's message.
        for (int hop = 0; hop < 9; ++hop) {
            nw::sim::Command press;
            press.kind = nw::sim::CommandKind::Press;
            press.frame = game.nextFrame();
            press.actions.Add(nw::Action::Right);
            game.RunFrame({press});
            game.RunFrames(7);
        }
        game.RunFrames(120);
        frames += game.nextFrame();
        benchmark::DoNotOptimize(game.game().gm().curLevelNum);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(WholeTryFramesPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace
