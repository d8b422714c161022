#pragma once
// The progress file on disk: "save.dat" in the persistent data folder. Saves replace the file
// whole or not at all, through a link to the file it leads to. A file that cannot be decoded
// (or is far too large to be one) is never deleted nor written over: it is kept aside as
// "save.dat.damaged" (or ".damaged.1", ".2", ... when that name is taken) and the game starts
// as for a new player. A record that decodes but holds values the game cannot use (no level
// records, a speed of 0, negative coins) is repaired to the nearest usable values, and the
// file as it was is kept aside the same way before any save replaces it. A file that merely
// cannot be opened (no permission, a folder, a FIFO or a dangling link in its place) may be
// intact: it is left as it is, and nothing is saved this run.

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
    // The largest file read: a real one holds about 1.8 kB (64 level records); this is room
    // for some 45,000.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    enum class Outcome {
        kMissing,     // no progress file: a new player
        kLoaded,      // the record, perhaps repaired
        kDamaged,     // the file could not be decoded; it was kept aside (or kept where it was)
        kUnopenable,  // the file could not be opened; it is left alone and nothing is saved
    };

    struct Loaded {
        Outcome outcome = Outcome::kMissing;
        PlayerData record;                 // kLoaded only
        std::vector<std::string> repairs;  // kLoaded: what was repaired, empty when nothing was
        // kDamaged, kUnopenable: what was wrong and where the file is now; kLoaded with
        // repairs: where the file as it was is kept
        std::string message;
        int leftoversRemoved = 0;  // temporary files of interrupted saves cleared first
    };

    explicit ProgressStore(PersistentFolder& folder,
                           std::string_view libraryName = settings::kNrbfLibraryName);

    bool Exists() const;
    // Reads the file; first clears the temporary files of interrupted saves (the caller holds
    // the folder's lock, so none is another game's save in flight).
    Loaded Load();
    // Writes `record` whole; on failure the old file is as it was and the error says why.
    PersistentFolder::Status Save(const PlayerData& record);
    // False once a file was found that must not be saved over (one that could not be opened,
    // or could not be kept aside); Save then refuses, and the game plays on without saving.
    bool SavingAllowed() const { return !keepUnreadableFile_; }

    // Brings every field into the range the game relies on; says what changed, one entry per
    // field ("coins -4 set to 0"), nothing when the record was usable as it stood.
    static std::vector<std::string> Repair(PlayerData& record);

    // The folder's path + "/" + name, for messages.
    std::string PathOf(std::string_view name) const;

  private:
    Loaded LoadFile();
    Loaded SetAside(const std::string& why, const PersistentFolder::Bytes* bytes);
    // Keeps save.dat's content under a free damaged name: a copy of `bytes` when save.dat is a
    // link (which stays, for saves to go through) or must stay (a repaired record), else by
    // moving the file. The name used, or why it failed.
    Result<std::string, std::string> KeepAside(const PersistentFolder::Bytes* bytes, bool copy);
    // The first of "save.dat.damaged", "save.dat.damaged.1", ... that is free, or none.
    std::optional<std::string> FreeDamagedName() const;

    PersistentFolder& folder_;
    std::string libraryName_;
    // A save.dat that could not be opened, or not be kept aside, stays; no save replaces it.
    bool keepUnreadableFile_ = false;
};

}  // namespace nw
