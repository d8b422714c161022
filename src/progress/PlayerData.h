#pragma once
// The player's progress and settings: the one record of the progress file. Fields are in stored
// order. Defaults are those of a record that comes with the game; a new player's file is this
// record with 3 coins.

#include <optional>
#include <vector>

#include "progress/LevelInfo.h"
#include "progress/SettingsTable.h"

namespace nw {

struct PlayerData {
    static constexpr int kLevelRecords = 64;

    int visualQuality = settings::kQuality.byDefault;
    bool muteMusic = settings::kMusicMuted.byDefault;
    float speedSliderPosition = settings::kSpeed.byDefault;
    float volumeSliderPosition = settings::kVolume.byDefault;
    bool gameCompleted = false;
    int levelPack = 0;
    int currentLevel = 0;
    std::optional<std::vector<LevelInfo>> levelInfo = std::vector<LevelInfo>(kLevelRecords);
    bool flipX = false;
    int coins = 0;

    PlayerData() = default;

    // Every field zero, false or null: the starting point for a record read from a file. Made
    // without the default record's level list, which a decode would only throw away.
    static PlayerData Blank() { return PlayerData(BlankTag{}); }

    bool operator==(const PlayerData&) const = default;

  private:
    struct BlankTag {};
    explicit PlayerData(BlankTag)
        : visualQuality(0),
          speedSliderPosition(0.0f),
          volumeSliderPosition(0.0f),
          levelInfo(std::nullopt) {}
};

}  // namespace nw
