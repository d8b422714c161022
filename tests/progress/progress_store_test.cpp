// The progress store: saves that never leave a half-written file, unreadable files kept aside
// and never overwritten, and records repaired to values the game can use.

#include "progress/ProgressStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/TempFolder.h"
#include "level/LevelFile.h"
#include "platform/core/FolderPersistentFolder.h"
#include "platform/core/Settings.h"
#include "progress/ProgressFile.h"

namespace nw {
namespace {

using Bytes = std::vector<std::byte>;
namespace fs = std::filesystem;

// Writes the first `limit` bytes for real, then fails as a full disk would.
class FailingWriteFolder : public FolderPersistentFolder {
  public:
    using FolderPersistentFolder::FolderPersistentFolder;
    std::size_t limit = 0;

  protected:
    std::string WriteAll(int fd, std::span<const std::byte> bytes) override {
        FolderPersistentFolder::WriteAll(fd, bytes.first(std::min(limit, bytes.size())));
        return "no space left on device (test)";
    }
};

// A folder where nothing can be renamed, as on a read-only medium.
class NoRenameFolder : public FolderPersistentFolder {
  public:
    using FolderPersistentFolder::FolderPersistentFolder;
    Status Rename(std::string_view, std::string_view) override {
        return Fail(std::string("read-only (test)"));
    }
};

class ProgressStoreTest : public ::testing::Test {
  protected:
    fs::path File(std::string_view name) const { return temp.path() / name; }

    void Put(std::string_view name, const Bytes& bytes) const {
        std::ofstream out(File(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static PlayerData Progress(int coins) {
        PlayerData record;
        record.coins = coins;
        (*record.levelInfo)[5] = LevelInfo{true, 7, 88.5f, true, 12.345f};
        return record;
    }
    static Bytes Encoded(const PlayerData& record) {
        return WritePlayerData(record, settings::kNrbfLibraryName);
    }

    test::TempFolder temp;
    FolderPersistentFolder folder{temp.path().string()};
};

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* first = reinterpret_cast<const std::byte*>(chars.data());
    return Bytes(first, first + chars.size());
}

TEST_F(ProgressStoreTest, NoFileIsANewPlayer) {
    ProgressStore store(folder);
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(store.Load().outcome, ProgressStore::Outcome::kMissing);
    EXPECT_TRUE(FileNames().empty());
}

TEST_F(ProgressStoreTest, SavesTheRecordAndLoadsItBack) {
    ProgressStore store(folder);
    ASSERT_TRUE(store.Save(Progress(42)));
    EXPECT_EQ(ReadBytes(File("save.dat")), Encoded(Progress(42)));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"save.dat"});

    const ProgressStore::Loaded loaded = store.Load();
    ASSERT_EQ(loaded.outcome, ProgressStore::Outcome::kLoaded);
    EXPECT_EQ(loaded.record, Progress(42));
    EXPECT_TRUE(loaded.repairs.empty());
}

TEST_F(ProgressStoreTest, AWriteThatFailsPartWayLeavesTheOldFileAsItWas) {
    const Bytes old = Encoded(Progress(9));
    Put("save.dat", old);
    FailingWriteFolder failing(temp.path().string());
    ProgressStore store(failing);
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, old.size() / 2, old.size() + 100}) {
        SCOPED_TRACE(limit);
        failing.limit = limit;
        const auto saved = store.Save(Progress(10));
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.error().find("no space left on device (test)"), std::string::npos)
            << saved.error();
        EXPECT_EQ(ReadBytes(File("save.dat")), old);
        EXPECT_EQ(FileNames(), std::vector<std::string>{"save.dat"});  // no temporary left behind
    }
    // The store still works once the disk does.
    ProgressStore working(folder);
    ASSERT_TRUE(working.Save(Progress(10)));
    EXPECT_EQ(working.Load().record.coins, 10);
}

TEST_F(ProgressStoreTest, AnUnreadableFileIsKeptAsideAndNeverOverwritten) {
    const Bytes good = Encoded(Progress(5));
    const std::vector<std::pair<const char*, Bytes>> damaged{
        {"truncated",
         Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"garbage", Bytes(300, std::byte{0x5A})},
        {"empty", Bytes{}},
        {"one byte", Bytes{std::byte{0}}},
        {"a level file", WriteLevel(LevelData(), settings::kNrbfLibraryName)},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        for (const std::string& name : FileNames()) {
            fs::remove(File(name));
        }
        Put("save.dat", bytes);
        ProgressStore store(folder);
        const ProgressStore::Loaded loaded = store.Load();
        EXPECT_EQ(loaded.outcome, ProgressStore::Outcome::kDamaged);
        EXPECT_NE(loaded.message.find("cannot be read (byte "), std::string::npos)
            << loaded.message;
        EXPECT_NE(loaded.message.find(File("save.dat.damaged").string()), std::string::npos)
            << loaded.message;
        EXPECT_EQ(FileNames(), std::vector<std::string>{"save.dat.damaged"});
        EXPECT_EQ(ReadBytes(File("save.dat.damaged")), bytes);
        // The new player's first save goes beside it.
        ASSERT_TRUE(store.Save(PlayerData()));
        EXPECT_EQ(ReadBytes(File("save.dat.damaged")), bytes);
    }
}

TEST_F(ProgressStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    const Bytes first(10, std::byte{1});
    const Bytes second(20, std::byte{2});
    const Bytes third(30, std::byte{3});
    Put("save.dat.damaged", first);
    Put("save.dat.damaged.1", second);
    Put("save.dat", third);
    ProgressStore store(folder);
    const ProgressStore::Loaded loaded = store.Load();
    EXPECT_EQ(loaded.outcome, ProgressStore::Outcome::kDamaged);
    EXPECT_NE(loaded.message.find("save.dat.damaged.2"), std::string::npos) << loaded.message;
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"save.dat.damaged", "save.dat.damaged.1",
                                                     "save.dat.damaged.2"}));
    EXPECT_EQ(ReadBytes(File("save.dat.damaged")), first);
    EXPECT_EQ(ReadBytes(File("save.dat.damaged.1")), second);
    EXPECT_EQ(ReadBytes(File("save.dat.damaged.2")), third);
}

TEST_F(ProgressStoreTest, AFileThatCannotBeMovedAsideIsNotSavedOver) {
    const Bytes garbage(64, std::byte{0xEE});
    Put("save.dat", garbage);
    NoRenameFolder stuck(temp.path().string());
    ProgressStore store(stuck);
    const ProgressStore::Loaded loaded = store.Load();
    EXPECT_EQ(loaded.outcome, ProgressStore::Outcome::kDamaged);
    EXPECT_NE(loaded.message.find("read-only (test)"), std::string::npos) << loaded.message;
    const auto saved = store.Save(PlayerData());
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(File("save.dat")), garbage);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"save.dat"});
}

TEST_F(ProgressStoreTest, ALoadedRecordComesRepaired) {
    PlayerData stored = Progress(-4);
    stored.speedSliderPosition = 0.0f;
    stored.levelInfo->resize(3);
    Put("save.dat", Encoded(stored));
    ProgressStore store(folder);
    const ProgressStore::Loaded loaded = store.Load();
    ASSERT_EQ(loaded.outcome, ProgressStore::Outcome::kLoaded);
    EXPECT_EQ(loaded.record.coins, 0);
    EXPECT_EQ(loaded.record.speedSliderPosition, 5.0f);
    ASSERT_TRUE(loaded.record.levelInfo);
    EXPECT_EQ(loaded.record.levelInfo->size(), 64u);
    EXPECT_EQ(loaded.repairs,
              (std::vector<std::string>{"speedSliderPosition 0 set to 5",
                                        "levelInfo held 3 level records: 61 empty ones added",
                                        "coins -4 set to 0"}));
    // The file itself is left for the next save to rewrite.
    EXPECT_EQ(ReadBytes(File("save.dat")), Encoded(stored));
}

struct RepairCase {
    const char* what;
    std::function<void(PlayerData&)> damage;
    std::function<bool(const PlayerData&)> repaired;
    std::vector<std::string> repairs;
};

TEST(ProgressRepair, BringsEveryFieldIntoTheRangeTheGameUses) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const std::vector<RepairCase> cases{
        {"usable record",
         [](PlayerData&) {},
         [](const PlayerData& r) { return r == PlayerData(); },
         {}},
        {"no level records",
         [](PlayerData& r) { r.levelInfo.reset(); },
         [](const PlayerData& r) { return r.levelInfo == std::vector<LevelInfo>(64); },
         {"levelInfo missing: 64 empty level records added"}},
        {"too few level records",
         [](PlayerData& r) { r.levelInfo->resize(0); },
         [](const PlayerData& r) { return r.levelInfo->size() == 64; },
         {"levelInfo held 0 level records: 64 empty ones added"}},
        {"too many level records",
         [](PlayerData& r) {
             r.levelInfo->resize(70);
             (*r.levelInfo)[63].tries = 5;
         },
         [](const PlayerData& r) {
             return r.levelInfo->size() == 64 && r.levelInfo->back().tries == 5;
         },
         {"levelInfo held 70 level records: kept the first 64"}},
        {"quality above",
         [](PlayerData& r) { r.visualQuality = 7; },
         [](const PlayerData& r) { return r.visualQuality == 2; },
         {"visualQuality 7 set to 2"}},
        {"quality below",
         [](PlayerData& r) { r.visualQuality = -1; },
         [](const PlayerData& r) { return r.visualQuality == 0; },
         {"visualQuality -1 set to 0"}},
        {"speed that stops time",
         [](PlayerData& r) { r.speedSliderPosition = 0.0f; },
         [](const PlayerData& r) { return r.speedSliderPosition == 5.0f; },
         {"speedSliderPosition 0 set to 5"}},
        {"speed above",
         [](PlayerData& r) { r.speedSliderPosition = kInf; },
         [](const PlayerData& r) { return r.speedSliderPosition == 20.0f; },
         {"speedSliderPosition inf set to 20"}},
        {"speed not a number",
         [](PlayerData& r) { r.speedSliderPosition = kNaN; },
         [](const PlayerData& r) { return r.speedSliderPosition == 10.0f; },
         {"speedSliderPosition nan set to 10"}},
        {"speed at the ends is kept",
         [](PlayerData& r) { r.speedSliderPosition = 20.0f; },
         [](const PlayerData& r) { return r.speedSliderPosition == 20.0f; },
         {}},
        {"volume above",
         [](PlayerData& r) { r.volumeSliderPosition = 10.5f; },
         [](const PlayerData& r) { return r.volumeSliderPosition == 10.0f; },
         {"volumeSliderPosition 10.5 set to 10"}},
        {"volume below",
         [](PlayerData& r) { r.volumeSliderPosition = -3.0f; },
         [](const PlayerData& r) { return r.volumeSliderPosition == 0.0f; },
         {"volumeSliderPosition -3 set to 0"}},
        {"volume not a number",
         [](PlayerData& r) { r.volumeSliderPosition = -kNaN; },
         [](const PlayerData& r) { return r.volumeSliderPosition == 5.0f; },
         {"volumeSliderPosition nan set to 5"}},
        {"negative coins",
         [](PlayerData& r) { r.coins = -1; },
         [](const PlayerData& r) { return r.coins == 0; },
         {"coins -1 set to 0"}},
        {"coins that would overflow",
         [](PlayerData& r) { r.coins = std::numeric_limits<int>::max(); },
         [](const PlayerData& r) { return r.coins == ProgressStore::kCountCeiling; },
         {"coins 2147483647 set to 999999999"}},
        {"negative current level",
         [](PlayerData& r) { r.currentLevel = -3; },
         [](const PlayerData& r) { return r.currentLevel == 0; },
         {"currentLevel -3 set to 0"}},
        {"current level past the pack is left to the catalogue",
         [](PlayerData& r) { r.currentLevel = 500; },
         [](const PlayerData& r) { return r.currentLevel == 500; },
         {}},
        {"level record values",
         [](PlayerData& r) {
             (*r.levelInfo)[2].percent = kNaN;
             (*r.levelInfo)[9].tries = -8;
             (*r.levelInfo)[9].bestTime = -kInf;
             (*r.levelInfo)[40].percent = 250.0f;
         },
         [](const PlayerData& r) {
             const auto& infos = *r.levelInfo;
             return infos[2].percent == 0.0f && infos[9].tries == 0 && infos[9].bestTime == 0.0f &&
                    infos[40].percent == 100.0f;
         },
         {"3 level record(s) out of range, first level record 2 percent nan set to 0"}},
        {"several at once",
         [](PlayerData& r) {
             r.visualQuality = 3;
             r.coins = -2;
         },
         [](const PlayerData& r) { return r.visualQuality == 2 && r.coins == 0; },
         {"visualQuality 3 set to 2", "coins -2 set to 0"}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData record;
        c.damage(record);
        EXPECT_EQ(ProgressStore::Repair(record), c.repairs);
        EXPECT_TRUE(c.repaired(record));
        // A repaired record needs no further repair.
        EXPECT_TRUE(ProgressStore::Repair(record).empty());
    }
}

}  // namespace
}  // namespace nw
