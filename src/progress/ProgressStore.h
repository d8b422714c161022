#pragma once
// The progress file on disk: "save.dat" in the persistent data folder. Saves replace the file
// whole or not at all. A file that exists but cannot be read is never deleted nor written
// over: it is moved aside to "save.dat.damaged" (or ".damaged.1", ".2", ... when that name is
// taken) and the game starts as for a new player. A record that decodes but holds values the
// game cannot use (no level records, a speed of 0, negative coins) is repaired to the nearest
// usable values.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PersistentFolder.h"
#include "platform/core/Settings.h"
#include "progress/PlayerData.h"

namespace nw {

class ProgressStore {
  public:
    static constexpr std::string_view kFileName = "save.dat";
    static constexpr std::string_view kDamagedName = "save.dat.damaged";
    // The highest coin and try counts kept: far enough below the int limit that the counts can
    // go on climbing one at a time.
    static constexpr int kCountCeiling = 999'999'999;

    enum class Outcome {
        kMissing,  // no progress file: a new player
        kLoaded,   // the record, perhaps repaired
        kDamaged,  // the file could not be read; it was moved aside (or kept where it was)
    };

    struct Loaded {
        Outcome outcome = Outcome::kMissing;
        PlayerData record;                 // kLoaded only
        std::vector<std::string> repairs;  // kLoaded: what was repaired, empty when nothing was
        std::string message;               // kDamaged: what was wrong and where the file is now
    };

    explicit ProgressStore(PersistentFolder& folder,
                           std::string_view libraryName = settings::kNrbfLibraryName);

    bool Exists() const;
    Loaded Load();
    // Writes `record` whole; on failure the old file is as it was and the error says why.
    PersistentFolder::Status Save(const PlayerData& record);

    // Brings every field into the range the game relies on; says what changed, one entry per
    // field ("coins -4 set to 0"), nothing when the record was usable as it stood.
    static std::vector<std::string> Repair(PlayerData& record);

    // The folder's path + "/" + name, for messages.
    std::string PathOf(std::string_view name) const;

  private:
    Loaded SetAside(const std::string& why);
    // The first of "save.dat.damaged", "save.dat.damaged.1", ... that is free, or none.
    std::optional<std::string> FreeDamagedName() const;

    PersistentFolder& folder_;
    std::string libraryName_;
    // A save.dat that could be neither read nor moved aside stays; no save replaces it.
    bool keepUnreadableFile_ = false;
};

}  // namespace nw
