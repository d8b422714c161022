/*
 * Loads, repairs and saves the progress record, and keeps the old file's content when it cannot be
 * used as it stands. A load clears leftovers, reads and decodes; a failed decode goes to SetAside,
 * while a decoded record goes through Repair and, if that changed it, the old content is copied
 * aside. The flag keepUnreadableFile_ ties loading to saving: it is set when the old content could
 * be neither read nor kept aside, and Save then refuses. Load must therefore come before the first
 * Save, as the flag starts out false.
 */
#include "progress/ProgressStore.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <sstream>

#include "progress/ProgressFile.h"
#include "progress/SettingsTable.h"

namespace nw {

namespace {

// Names tried after "save.dat.damaged" before giving up: more damaged files than this in one
// folder means something else is wrong, and the file then stays where it is.
constexpr int kMaxDamagedSuffix = 999;

constexpr float kPercentHighest = 100.0f;

// A stream prints 10.0f as "10", where std::to_string would give "10.000000".
std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Text(int value) {
    return std::to_string(value);
}

// Clamps `value` into [low, high] and notes the change under `field`.
template <class T>
void Clamp(const char* field, T& value, T low, T high, std::vector<std::string>& repairs) {
    // A NaN comes out of std::clamp unchanged and differs from itself, so it would be noted as
    // repaired yet stay NaN. Callers with a float must replace NaN first.
    const T clamped = std::clamp(value, low, high);
    if (clamped != value) {
        repairs.push_back(std::string(field) + " " + Text(value) + " set to " + Text(clamped));
        value = clamped;
    }
}

// A slider's position into its range; a missing (NaN) one falls back to the default.
void ClampSlider(const settings::SliderSetting& setting, float& value,
                 std::vector<std::string>& repairs) {
    if (std::isnan(value)) {
        repairs.push_back(std::string(setting.member) + " nan set to " + Text(setting.byDefault));
        value = setting.byDefault;
        return;
    }
    // Infinities are not NaN and are handled here: an infinite speed becomes 20, a negative
    // infinite one 5.
    Clamp(setting.member, value, setting.lowest, setting.highest, repairs);
}

// One level record's values in range; the first change is described in `first`.
bool RepairLevelInfo(LevelInfo& info, std::string& first) {
    std::vector<std::string> changes;
    Clamp("tries", info.tries, 0, ProgressStore::kCountCeiling, changes);
    // Has to come before the clamp, which cannot bring a NaN into range.
    if (std::isnan(info.percent)) {
        changes.push_back("percent nan set to 0");
        info.percent = 0.0f;
    }
    Clamp("percent", info.percent, 0.0f, kPercentHighest, changes);
    // 0 means "no best time"; a time that cannot be a time is none.
    if (!std::isfinite(info.bestTime) || info.bestTime < 0.0f) {
        changes.push_back("bestTime " + Text(info.bestTime) + " set to 0");
        info.bestTime = 0.0f;
    }
    // With tries -1 and percent 120 both values are corrected, but only "tries -1 set to 0" is
    // passed on.
    if (!changes.empty()) {
        first = changes.front();
    }
    return !changes.empty();
}

// Settles the number of records first, then their values, so it adds at most one entry for each
// however many records are wrong.
void RepairLevelRecords(PlayerData& record, std::vector<std::string>& repairs) {
    constexpr auto kRecords = static_cast<std::size_t>(PlayerData::kLevelRecords);
    if (!record.levelInfo) {
        repairs.push_back("levelInfo missing: " + std::to_string(kRecords) +
                          " empty level records added");
        // The new records hold their defaults, which are in range, so the value check can be
        // skipped.
        record.levelInfo.emplace(kRecords);
        return;
    }
    std::vector<LevelInfo>& infos = *record.levelInfo;
    if (infos.size() < kRecords) {
        repairs.push_back("levelInfo held " + std::to_string(infos.size()) + " level records: " +
                          std::to_string(kRecords - infos.size()) + " empty ones added");
        // A list of 10 gains 54 default records at its end; the existing ones keep their
        // positions, which identify their levels.
        infos.resize(kRecords);
    } else if (infos.size() > kRecords) {
        // The game numbers at most this many levels; the rest could never be reached.
        repairs.push_back("levelInfo held " + std::to_string(infos.size()) +
                          " level records: kept the first " + std::to_string(kRecords));
        // Cuts from the end, so the dropped records are neither checked nor counted below.
        infos.resize(kRecords);
    }
    int repaired = 0;
    std::string first;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        std::string change;
        if (RepairLevelInfo(infos[i], change)) {
            // The count is compared before it is raised, so only the first repaired record sets
            // the text. If records 3 and 7 are bad, the entry begins "2 level record(s) out of
            // range, first level record 3".
            if (repaired++ == 0) {
                first = "level record " + std::to_string(i) + " " + change;
            }
        }
    }
    if (repaired > 0) {
        repairs.push_back(std::to_string(repaired) + " level record(s) out of range, first " +
                          first);
    }
}

}  // namespace

// The folder is held by reference and must outlive the store; the library name is copied.
ProgressStore::ProgressStore(PersistentFolder& folder, std::string_view libraryName)
    : folder_(folder), libraryName_(libraryName) {}

std::string ProgressStore::PathOf(std::string_view name) const {
    return folder_.path() + "/" + std::string(name);
}

bool ProgressStore::Exists() const {
    return folder_.Exists(kFileName);
}

ProgressStore::Loaded ProgressStore::Load() {
    const int leftovers = folder_.RemoveLeftoverTemporaries(kFileName);
    Loaded loaded = LoadFile();
    // Filled in last, because LoadFile builds a fresh Loaded on each of its paths.
    loaded.leftoversRemoved = leftovers;
    return loaded;
}

ProgressStore::Loaded ProgressStore::LoadFile() {
    if (!Exists()) {
        // The default Loaded says kMissing and holds a default record.
        return {};
    }
    auto bytes = folder_.Read(kFileName, kMaxFileBytes);
    if (!bytes) {
        switch (bytes.error().kind) {
            case ReadFailure::Kind::kMissing:
                return {};  // gone since it was looked for
            case ReadFailure::Kind::kUnopenable: {
                // Perhaps intact (a permission, a drive not mounted): never touch it.
                keepUnreadableFile_ = true;
                Loaded unopenable;
                unopenable.outcome = Outcome::kUnopenable;
                unopenable.message =
                    "the progress file cannot be opened: " + bytes.error().message +
                    "; it is left as it is, and no progress is saved this run";
                return unopenable;
            }
            case ReadFailure::Kind::kTooLarge:
                // No bytes are at hand for an oversized file, so the null makes SetAside move it
                // instead of copying it.
                return SetAside(bytes.error().message, nullptr);
        }
    }
    auto decoded = ReadPlayerData(*bytes);
    if (!decoded) {
        return SetAside(decoded.error().ToString(), &*bytes);
    }
    // Lifts a block left by an earlier load. It must come before the repairs below, which may set
    // the flag again.
    keepUnreadableFile_ = false;
    Loaded loaded;
    loaded.outcome = Outcome::kLoaded;
    loaded.record = std::move(*decoded);
    loaded.repairs = Repair(loaded.record);
    if (!loaded.repairs.empty()) {
        // The first save replaces the file with the repaired record: keep what it held.
        auto kept = KeepAside(&*bytes, true);
        // Whether or not the copy succeeds, the outcome stays kLoaded and the repaired record is
        // used; a failure only stops saving.
        if (kept) {
            loaded.message = "the file as it was is kept as " + PathOf(*kept);
        } else {
            keepUnreadableFile_ = true;
            loaded.message = "the file as it was could not be kept aside (" + kept.error() +
                             "), so no progress is saved over it this run";
        }
    }
    return loaded;
}

ProgressStore::Loaded ProgressStore::SetAside(const std::string& why,
                                              const PersistentFolder::Bytes* bytes) {
    Loaded damaged;
    damaged.outcome = Outcome::kDamaged;
    damaged.message = "the progress file " + PathOf(kFileName) + " cannot be read (" + why + "); ";
    // The null test comes first: a copy is made only when there are bytes to write and save.dat is
    // a link. Otherwise the file is renamed.
    auto kept = KeepAside(bytes, bytes != nullptr && folder_.IsLink(kFileName));
    if (kept) {
        keepUnreadableFile_ = false;
        damaged.message += "it was kept as " + PathOf(*kept) + " and the game starts afresh";
    } else {
        // Keeping it aside failed: leave it where it is, and never save over it.
        keepUnreadableFile_ = true;
        damaged.message += "it could not be moved aside (" + kept.error() +
                           "), so it stays as it is and no progress is saved over it";
    }
    return damaged;
}

Result<std::string, std::string> ProgressStore::KeepAside(const PersistentFolder::Bytes* bytes,
                                                          bool copy) {
    const std::optional<std::string> aside = FreeDamagedName();
    if (!aside) {
        return Fail(std::string("every name for a damaged copy is taken"));
    }
    // Asking for a copy requires bytes, since they are dereferenced just below.
    assert(!copy || bytes != nullptr);
    // A copy leaves save.dat in place until a save replaces it; after a rename it is gone, and the
    // next load reports kMissing.
    PersistentFolder::Status kept =
        copy ? folder_.WriteAtomic(*aside, *bytes) : folder_.Rename(kFileName, *aside);
    if (!kept) {
        return Fail(kept.error());
    }
    return *aside;
}

// Tries the plain name, then suffixes 1 to 999. When ".999" is taken too, suffix has reached 1000
// and the search ends with none.
std::optional<std::string> ProgressStore::FreeDamagedName() const {
    std::string name(kDamagedName);
    for (int suffix = 1; folder_.Exists(name); ++suffix) {
        if (suffix > kMaxDamagedSuffix) {
            return std::nullopt;
        }
        name = std::string(kDamagedName) + "." + std::to_string(suffix);
    }
    return name;
}

PersistentFolder::Status ProgressStore::Save(const PlayerData& record) {
    // Refuses before the folder is touched, and keeps refusing until a later load clears the flag.
    if (keepUnreadableFile_) {
        return Fail("not saved: " + PathOf(kFileName) +
                    " could not be opened or kept aside, and is left as it is");
    }
    // The record is encoded completely in memory before any writing starts.
    const std::vector<std::byte> bytes = WritePlayerData(record, libraryName_);
    return folder_.WriteAtomic(kFileName, bytes);
}

// Entries come in the order of the calls below. A speed of 0 becomes 5, a volume of 12 becomes 10.
std::vector<std::string> ProgressStore::Repair(PlayerData& record) {
    std::vector<std::string> repairs;
    Clamp(settings::kQuality.member, record.visualQuality, settings::kQuality.lowest,
          settings::kQuality.highest, repairs);
    ClampSlider(settings::kSpeed, record.speedSliderPosition, repairs);
    ClampSlider(settings::kVolume, record.volumeSliderPosition, repairs);
    // Only negative values change: the upper bound is the largest int, so a high level number is
    // kept.
    Clamp("currentLevel", record.currentLevel, 0, std::numeric_limits<int>::max(), repairs);
    RepairLevelRecords(record, repairs);
    Clamp("coins", record.coins, 0, kCountCeiling, repairs);
    return repairs;
}

}  // namespace nw
