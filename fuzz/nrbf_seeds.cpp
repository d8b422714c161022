// Writes the seed corpus of the stored-encoding fuzzer and the golden test files, all made by
// our own writer:  nrbf_seeds <corpus dir> [<test data dir>]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "progress/ProgressFile.h"

namespace {

// Written beside the target and renamed over it, so a failed run leaves no half file.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
    // The suffix is added to the whole name, so "player_default.dat" is first written as
    // "player_default.dat.tmp" in the same directory.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The stream lives in this inner block so that its destructor closes the file before the
        // rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // This also catches a file that could not be opened, because writing to such a stream
        // fails. Nothing here creates directories, so the target directory must exist.
        if (!out) {
            std::cerr << "cannot write " << temporary << "\n";
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::cerr << "cannot rename " << temporary << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

nw::PlayerData VariedPlayer() {
    nw::PlayerData player;
    player.visualQuality = 2;
    player.muteMusic = true;
    player.speedSliderPosition = 13.0f;
    player.volumeSliderPosition = 2.5f;
    player.gameCompleted = true;
    player.currentLevel = 41;
    player.flipX = true;
    player.coins = 12;
    for (int i = 0; i < nw::PlayerData::kLevelRecords; ++i) {
        auto& info = (*player.levelInfo)[static_cast<std::size_t>(i)];
        // The values depend on the index, so neighbouring records differ: 3 gives true, 7, 34.5,
        // true, 15.345, and 4 gives true, 9, 46, false, 0. From index 41, the current level set
        // above, the first flag is false.
        info = nw::LevelInfo{i < 41, i * 2 + 1, static_cast<float>(i % 10) * 11.5f, i % 3 == 0,
                             i % 3 == 0 ? 12.345f + static_cast<float>(i) : 0.0f};
    }
    return player;
}

nw::LevelData LevelWithNulls() {
    nw::LevelData level = nw::LevelData::Blank();
    level.levelName = "Nulls";
    level.author = "Nulls";
    // One item has its two optional strings empty and the other has both set, so one file holds
    // both cases.
    level.itemData = std::vector<nw::ItemData>{{std::nullopt, std::nullopt, 1, 2, 3, true, true},
                                               {"Crown", "Crown", 2, 9, 9, false, true}};
    level.tileData = nw::TileGrid(3, 2, 4);
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: nrbf_seeds <corpus dir> [<test data dir>]\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    const auto library = nw::settings::kNrbfLibraryName;
    // The seed is a constant so that repeated runs draw the same random level.
    nw::Random random(2024);
    nw::PlayerData noLevels;
    noLevels.levelInfo.reset();
    bool ok = WriteFile(corpus / "player_default.dat", nw::WritePlayerData(nw::PlayerData(), ""));
    // The write stands before "&& ok" here and below, so one failed file does not stop the later
    // ones from being written.
    ok =
        WriteFile(corpus / "player_varied.dat", nw::WritePlayerData(VariedPlayer(), library)) && ok;
    ok = WriteFile(corpus / "player_no_levels.dat", nw::WritePlayerData(noLevels, "L")) && ok;
    ok = WriteFile(corpus / "level_default.dat", nw::WriteLevel(nw::LevelData(), library)) && ok;
    ok =
        WriteFile(corpus / "level_random.dat", nw::WriteLevel(nw::LevelData(7, random), library)) &&
        ok;
    ok = WriteFile(corpus / "level_nulls.dat", nw::WriteLevel(LevelWithNulls(), "")) && ok;
    if (argc == 3) {
        const std::filesystem::path data = argv[2];
        ok = WriteFile(data / "level_default.dat", nw::WriteLevel(nw::LevelData(), library)) && ok;
        ok = WriteFile(data / "progress_default.dat",
                       nw::WritePlayerData(nw::PlayerData(), library)) &&
             ok;
    }
    return ok ? 0 : 1;
}
