// The solver on the shipped levels (levels/*.level, built into the packaged folder): one
// benchmark per level and mode, search and the game's replay included, and the whole pack in
// one go. Targets: the median level under 1 s, the whole pack under 60 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SolveMain.h"

namespace {

std::vector<std::filesystem::path> PackLevels() {
    std::vector<std::filesystem::path> levels;
    for (const auto& entry : std::filesystem::directory_iterator(NESTWARD_PACKAGED_DIR)) {
        if (entry.path().extension() == ".dat") {
            levels.push_back(entry.path());
        }
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

int Solve(const std::filesystem::path& level, bool mirror) {
    std::vector<std::string> args = {level.string()};
    if (mirror) {
        args.emplace_back("--mirror");
    }
    std::ostringstream out;
    std::ostringstream err;
    return nw::solve::RunSolve(args, out, err);
}

void SolveLevel(benchmark::State& state, const std::filesystem::path& level, bool mirror) {
    int status = 0;
    for (auto _ : state) {
        status = Solve(level, mirror);
        benchmark::DoNotOptimize(status);
    }
    state.counters["solved"] = status == 0 ? 1 : 0;
}

void SolvePack(benchmark::State& state) {
    const std::vector<std::filesystem::path> levels = PackLevels();
    int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (const auto& level : levels) {
            solved += Solve(level, false) == 0 ? 1 : 0;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["solved"] = solved;
}

const bool kRegistered = [] {
    for (const auto& level : PackLevels()) {
        for (const bool mirror : {false, true}) {
            benchmark::RegisterBenchmark(
                ("Solve/" + level.stem().string() + (mirror ? "/mirror" : "")).c_str(), SolveLevel,
                level, mirror)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::RegisterBenchmark("SolvePack", SolvePack)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

}  // namespace
