// Decode and encode of the two stored files: a progress file with 64 level records played
// through, and a generated level. A decode (bytes in memory to the record the game uses, every
// check included) should take at most 1.1 microseconds; an encode well under 5.

#include <benchmark/benchmark.h>

#include "level/LevelFile.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "progress/ProgressFile.h"

namespace {

nw::PlayerData PlayedThrough() {
    nw::PlayerData player;
    player.coins = 40;
    for (int i = 0; i < nw::PlayerData::kLevelRecords; ++i) {
        (*player.levelInfo)[static_cast<std::size_t>(i)] =
            nw::LevelInfo{true, i + 1, 100.0f, i % 2 == 0, 10.0f + static_cast<float>(i)};
    }
    return player;
}

nw::LevelData RandomLevel() {
    nw::Random random(17);
    return nw::LevelData(1, random);
}

void BM_DecodeProgress(benchmark::State& state) {
    const auto bytes = nw::WritePlayerData(PlayedThrough(), nw::settings::kNrbfLibraryName);
    for (auto _ : state) {
        auto player = nw::ReadPlayerData(bytes);
        if (!player) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(player);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeProgress);

void BM_EncodeProgress(benchmark::State& state) {
    const nw::PlayerData player = PlayedThrough();
    for (auto _ : state) {
        auto bytes = nw::WritePlayerData(player, nw::settings::kNrbfLibraryName);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeProgress);

void BM_DecodeLevel(benchmark::State& state) {
    const auto bytes = nw::WriteLevel(RandomLevel(), nw::settings::kNrbfLibraryName);
    for (auto _ : state) {
        auto level = nw::ReadLevel(bytes);
        if (!level) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLevel);

void BM_EncodeLevel(benchmark::State& state) {
    const nw::LevelData level = RandomLevel();
    for (auto _ : state) {
        auto bytes = nw::WriteLevel(level, nw::settings::kNrbfLibraryName);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeLevel);

}  // namespace
