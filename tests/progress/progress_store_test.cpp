// The progress store: saves that never leave a half-written file, unreadable files kept aside
// and never overwritten, and records repaired to values the game can use.

#include "progress/ProgressStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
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
    // How many bytes reach the disk before the failure. A test may change it between saves; a
    // value past the end of the data means that everything is written and the save still fails.
    std::size_t limit = 0;

  protected:
    // The base class does the real writing and its result is dropped, because this override
    // reports an error whatever happened. The returned text is the failure that Save passes on.
    // The min keeps first() within the span when limit is larger than the data.
    std::string WriteAll(int fd, std::span<const std::byte> bytes) override {
        FolderPersistentFolder::WriteAll(fd, bytes.first(std::min(limit, bytes.size())));
        return "no space left on device (test)";
    }
};

// A folder where nothing can be renamed, as on a read-only medium.
class NoRenameFolder : public FolderPersistentFolder {
  public:
    using FolderPersistentFolder::FolderPersistentFolder;
    // Fails without touching the disk, so whatever was to be renamed stays under its old name. The
    // text is checked later in the message of Load.
    Status Rename(std::string_view, std::string_view) override {
        return Fail(std::string("read-only (test)"));
    }
};

// Gives each test its own temporary folder and a real folder object on top of it. Put, FileNames
// and ReadBytes work on the disk directly, past the store, so a test can plant a file the store
// would not write and see what is really there afterwards.
class ProgressStoreTest : public ::testing::Test {
  protected:
    fs::path File(std::string_view name) const { return temp.path() / name; }

    // Replaces a file of the same name. Binary mode matters where text mode would translate line
    // ends and so alter the bytes.
    void Put(std::string_view name, const Bytes& bytes) const {
        std::ofstream out(File(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // Lists the whole folder, so that a leftover temporary or an unexpected copy fails a
    // comparison. The sort is needed because directory iteration has no set order.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A default record with the given coins and one played level. The level's values are within
    // the range Repair accepts, so a load reports repairs only for what a test damages itself,
    // such as negative coins.
    static PlayerData Progress(int coins) {
        PlayerData record;
        record.coins = coins;
        (*record.levelInfo)[5] = LevelInfo{true, 7, 88.5f, true, 12.345f};
        return record;
    }
    // Uses the library name the store saves with, so the result can be compared byte for byte with
    // save.dat.
    static Bytes Encoded(const PlayerData& record) {
        return WritePlayerData(record, settings::kNrbfLibraryName);
    }

    // Members are built in the order they are declared, and folder takes its path from temp, so
    // temp must stay first. It is also destroyed last, after the folder object that uses the path.
    test::TempFolder temp;
    FolderPersistentFolder folder{temp.path().string()};
};

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration. An empty file gives an empty result, and so does one that cannot be
    // opened, so tests that need to tell these apart look at the folder's listing too.
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* first = reinterpret_cast<const std::byte*>(chars.data());
    return Bytes(first, first + chars.size());
}

TEST_F(ProgressStoreTest, NoFileIsANewPlayer) {
    ProgressStore store(folder);
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(store.Load().outcome, ProgressStore::Outcome::kMissing);
    // Looking for a save must not create one, nor leave a temporary file.
    EXPECT_TRUE(FileNames().empty());
}

TEST_F(ProgressStoreTest, SavesTheRecordAndLoadsItBack) {
    ProgressStore store(folder);
    ASSERT_TRUE(store.Save(Progress(42)));
    // The file holds exactly what the encoder gives for the record; the store adds nothing of its
    // own around it.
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
    // The failure comes before the first byte, after one byte, half way through, and after all
    // bytes are written. The last case shows that a complete write which reports an error still
    // must not replace the old save. Both records encode to the same size, as coins takes four
    // bytes whatever its value.
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, old.size() / 2, old.size() + 100}) {
        SCOPED_TRACE(limit);
        failing.limit = limit;
        const auto saved = store.Save(Progress(10));
        ASSERT_FALSE(saved);
        // The folder's own error text must reach the caller of Save, so that the player can be
        // told the cause.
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
    // The damage ranges from no bytes at all to a well-formed file of the wrong kind: the level
    // file decodes as a stream, but its root is not PlayerData. All of them must end the same way,
    // as kDamaged and set aside.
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
        // Clears what the case before left behind. A remaining save.dat.damaged would push this
        // copy to a numbered name, and the checks below would fail. FileNames returns a finished
        // list, so removing files does not disturb the loop.
        for (const std::string& name : FileNames()) {
            fs::remove(File(name));
        }
        Put("save.dat", bytes);
        ProgressStore store(folder);
        const ProgressStore::Loaded loaded = store.Load();
        EXPECT_EQ(loaded.outcome, ProgressStore::Outcome::kDamaged);
        // The message must say where reading failed and, below, the full path under which the old
        // file can still be found.
        EXPECT_NE(loaded.message.find("cannot be read (byte "), std::string::npos)
            << loaded.message;
        EXPECT_NE(loaded.message.find(File("save.dat.damaged").string()), std::string::npos)
            << loaded.message;
        // The file is moved, not copied: save.dat itself is gone after the load, which leaves its
        // name free for the save that follows.
        EXPECT_EQ(FileNames(), std::vector<std::string>{"save.dat.damaged"});
        EXPECT_EQ(ReadBytes(File("save.dat.damaged")), bytes);
        // The new player's first save goes beside it.
        ASSERT_TRUE(store.Save(PlayerData()));
        EXPECT_EQ(ReadBytes(File("save.dat.damaged")), bytes);
    }
}

TEST_F(ProgressStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    // Different lengths and byte values make the three files easy to tell apart, so a swap or an
    // overwrite would show in the last checks.
    const Bytes first(10, std::byte{1});
    const Bytes second(20, std::byte{2});
    const Bytes third(30, std::byte{3});
    Put("save.dat.damaged", first);
    Put("save.dat.damaged.1", second);
    Put("save.dat", third);
    ProgressStore store(folder);
    const ProgressStore::Loaded loaded = store.Load();
    EXPECT_EQ(loaded.outcome, ProgressStore::Outcome::kDamaged);
    // The first free name is taken: the plain one and .1 are in use, so the new copy becomes .2.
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
    // The damaged file still sits at save.dat, so this save would destroy the one copy there is.
    // It has to fail, and the checks below show that neither the bytes nor the folder's listing
    // changed.
    const auto saved = store.Save(PlayerData());
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(File("save.dat")), garbage);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"save.dat"});
}

TEST_F(ProgressStoreTest, ALoadedRecordComesRepaired) {
    // Three faults at once: coins below zero, a speed of 0, and a list cut to three entries. The
    // cut also drops the played level 5 that Progress sets, so 64 - 3 = 61 records come back
    // empty. The repairs are listed in a fixed order, with coins last, not in the order of the
    // damage here.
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

// One field of a record: how to change every bit of it, and whether two records agree on it.
struct Field {
    // Names the field in a failure message, as in "byte 300 bit 2 changed coins".
    std::string name;
    std::function<void(PlayerData&)> change;
    std::function<bool(const PlayerData&, const PlayerData&)> same;
};

// Builds a Field from one accessor that returns a reference into a record. The type decides how to
// change the value so that all its stored bytes differ, which the sweep relies on to find where
// the field lies in the file. The accessor is copied into the stored functions, so they stay valid
// after this call returns.
template <class T>
Field MakeField(std::string name, std::function<T&(PlayerData&)> of) {
    // The accessor takes a mutable record, so the const is cast away to use it for comparing as
    // well. Nothing is written through this path.
    auto get = [of](const PlayerData& record) { return of(const_cast<PlayerData&>(record)); };
    if constexpr (std::is_same_v<T, bool>) {
        return {std::move(name), [of](PlayerData& r) { of(r) = !of(r); },
                [get](const PlayerData& a, const PlayerData& b) { return get(a) == get(b); }};
    } else if constexpr (std::is_same_v<T, int>) {
        // Inverting all bits changes all four bytes: 1234 is 0x000004D2 and becomes 0xFFFFFB2D.
        // Adding 1 would change just the low byte, and the other three would be taken for bytes of
        // no field.
        return {std::move(name), [of](PlayerData& r) { of(r) = ~of(r); },
                [get](const PlayerData& a, const PlayerData& b) { return get(a) == get(b); }};
    } else {
        return {std::move(name),
                [of](PlayerData& r) {
                    // The inversion is done on the bit pattern, as arithmetic would not be sure to
                    // change all four bytes: 12.5 is 0x41480000 and becomes 0xBEB7FFFF. The result
                    // may be a NaN, which is fine because it is written bit for bit.
                    of(r) = std::bit_cast<float>(~std::bit_cast<std::uint32_t>(of(r)));
                },
                [get](const PlayerData& a, const PlayerData& b) {
                    // Bits are compared so that a flip from 0.0 to -0.0 counts as a change and a
                    // NaN equals itself.
                    return std::bit_cast<std::uint32_t>(get(a)) ==
                           std::bit_cast<std::uint32_t>(get(b));
                }};
    }
}

// Lists 9 single fields and 5 for each of the 64 level records, 329 in all. The place in this list
// is the number the sweep stores for a byte, so one list must serve both the mapping and the
// comparison.
std::vector<Field> EveryField() {
    std::vector<Field> fields = {
        MakeField<int>("visualQuality", [](PlayerData& r) -> int& { return r.visualQuality; }),
        MakeField<bool>("muteMusic", [](PlayerData& r) -> bool& { return r.muteMusic; }),
        MakeField<float>("speedSliderPosition",
                         [](PlayerData& r) -> float& { return r.speedSliderPosition; }),
        MakeField<float>("volumeSliderPosition",
                         [](PlayerData& r) -> float& { return r.volumeSliderPosition; }),
        MakeField<bool>("gameCompleted", [](PlayerData& r) -> bool& { return r.gameCompleted; }),
        MakeField<int>("levelPack", [](PlayerData& r) -> int& { return r.levelPack; }),
        MakeField<int>("currentLevel", [](PlayerData& r) -> int& { return r.currentLevel; }),
        MakeField<bool>("flipX", [](PlayerData& r) -> bool& { return r.flipX; }),
        MakeField<int>("coins", [](PlayerData& r) -> int& { return r.coins; }),
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(PlayerData::kLevelRecords); ++i) {
        const std::string at = "level record " + std::to_string(i) + " ";
        // Captures the index by value, since the functions built from it outlive the loop. It
        // dereferences levelInfo, so the fields can be used only on records that have a list long
        // enough.
        const auto info = [i](PlayerData& r) -> LevelInfo& { return (*r.levelInfo)[i]; };
        fields.push_back(
            MakeField<bool>(at + "done", [info](PlayerData& r) -> bool& { return info(r).done; }));
        fields.push_back(
            MakeField<int>(at + "tries", [info](PlayerData& r) -> int& { return info(r).tries; }));
        fields.push_back(MakeField<float>(
            at + "percent", [info](PlayerData& r) -> float& { return info(r).percent; }));
        fields.push_back(
            MakeField<bool>(at + "plus", [info](PlayerData& r) -> bool& { return info(r).plus; }));
        fields.push_back(MakeField<float>(
            at + "bestTime", [info](PlayerData& r) -> float& { return info(r).bestTime; }));
    }
    return fields;
}

// A player far into the game, every field away from its default.
PlayerData RichRecord() {
    // All values must lie within what Repair accepts. Otherwise even an unchanged save would load
    // with repairs, and the sweep would take the wrong branch for flips that did no harm.
    PlayerData record;
    record.visualQuality = 2;
    record.muteMusic = true;
    record.speedSliderPosition = 12.5f;
    record.volumeSliderPosition = 7.5f;
    record.gameCompleted = true;
    record.levelPack = 2;
    record.currentLevel = 37;
    record.flipX = true;
    record.coins = 1234;
    // The first 40 levels are done: level 39 gets 118 tries, 89 percent and a best time of 8.25 +
    // 9.75 = 18. Later ones are not done, with percent and best time at 0 but still some tries.
    for (std::size_t i = 0; i < record.levelInfo->size(); ++i) {
        const float n = static_cast<float>(i);
        (*record.levelInfo)[i] =
            LevelInfo{i < 40, static_cast<int>(i) * 3 + 1, i < 40 ? 50.0f + n : 0.0f, i % 3 == 0,
                      i < 40 ? 8.25f + n / 4.0f : 0.0f};
    }
    return record;
}

// Every single-bit flip of a rich save, through the store the game loads with: either the
// record reads back the same but for the one value whose bytes the flip hit, or the file is
// kept aside byte for byte. No flip blanks a field or loses progress without a trace.
TEST(ProgressStoreSweep, EverySingleBitFlipOfARichSaveReadsBackTrueOrIsKeptAside) {
    // Some 15,000 loads, each syncing what it keeps aside: in memory (tmpfs) where there is
    // one, so the disk's flushes do not set the pace.
    std::error_code error;
    // The overload with an error code gives false instead of throwing when the path cannot be
    // examined, and the usual temporary folder is used then.
    const bool shm = fs::is_directory("/dev/shm", error);
    const test::TempFolder temp(shm ? fs::path("/dev/shm") : fs::temp_directory_path());
    FolderPersistentFolder folder(temp.path().string());
    const auto file = [&](std::string_view name) { return temp.path() / name; };
    const PlayerData rich = RichRecord();
    const Bytes original = WritePlayerData(rich, settings::kNrbfLibraryName);
    const std::vector<Field> fields = EveryField();
    // Which field each byte holds: write the record with that field changed and compare.
    constexpr int kNoField = -1;
    // Holds the field number for each byte of the file, or kNoField for bytes of structure such as
    // record types, ids, names and the library name.
    std::vector<int> fieldAt(original.size(), kNoField);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        PlayerData changed = rich;
        fields[f].change(changed);
        const Bytes bytes = WritePlayerData(changed, settings::kNrbfLibraryName);
        // Values have a fixed width, so a changed field must not move any other byte. If the sizes
        // differed, comparing by position would mean nothing.
        ASSERT_EQ(bytes.size(), original.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != original[i]) {
                // A byte may belong to one field at most; a second claim would make the check for
                // a changed neighbour unreliable.
                ASSERT_EQ(fieldAt[i], kNoField) << "byte " << i;
                fieldAt[i] = static_cast<int>(f);
            }
        }
    }

    int faults = 0;
    // The limit is tested once for each byte, so the eight flips of the current one are finished
    // before the sweep stops. It keeps a broad failure from printing thousands of lines.
    for (std::size_t i = 0; i < original.size() && faults < 10; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes flipped = original;
            flipped[i] ^= static_cast<std::byte>(1 << bit);
            // Empties the folder before each flip, so that a copy set aside for an earlier flip
            // cannot pass for this one, nor take the name this one needs.
            for (const auto& entry : fs::directory_iterator(temp.path())) {
                fs::remove(entry.path());
            }
            // The stream is a temporary that ends with this statement, so the file is flushed and
            // closed before the store opens it.
            std::ofstream(file("save.dat"), std::ios::binary)
                .write(reinterpret_cast<const char*>(flipped.data()),
                       static_cast<std::streamsize>(flipped.size()));
            ProgressStore store(folder);
            const ProgressStore::Loaded loaded = store.Load();
            const std::string flip = "byte " + std::to_string(i) + " bit " + std::to_string(bit);
            // A clean load. With the flip in a field, that field alone may differ: coins 1234 may
            // read as 1235. With the flip in a byte of structure, fieldAt is kNoField and no field
            // may differ at all. A flag stored as 1 that becomes 3 still reads as true, so it
            // causes no difference.
            if (loaded.outcome == ProgressStore::Outcome::kLoaded && loaded.repairs.empty()) {
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    if (!fields[f].same(loaded.record, rich) && static_cast<int>(f) != fieldAt[i]) {
                        ADD_FAILURE() << flip << " changed " << fields[f].name;
                        ++faults;
                    }
                }
                continue;
            }
            // Damaged, or read only after a repair: the file as it was is kept.
            const bool kept = loaded.outcome != ProgressStore::Outcome::kUnopenable &&
                              fs::exists(file("save.dat.damaged")) &&
                              ReadBytes(file("save.dat.damaged")) == flipped;
            // A flip of the top bit of coins makes them negative, for example; the load succeeds
            // with a repair, and the original value would be lost without the copy. So a repaired
            // load must leave save.dat.damaged just as a refused one does, with exactly the
            // flipped bytes. A file reported as kUnopenable does not count as kept.
            if (!kept) {
                ADD_FAILURE() << flip << " was not kept aside: " << loaded.message;
                ++faults;
            }
        }
    }
}

// One damage to a default record, a check of the record after repair, and the exact messages
// expected, in order. An empty list means that Repair must leave the value alone.
struct RepairCase {
    const char* what;
    std::function<void(PlayerData&)> damage;
    std::function<bool(const PlayerData&)> repaired;
    std::vector<std::string> repairs;
};

TEST(ProgressRepair, BringsEveryFieldIntoTheRangeTheGameUses) {
    // Being constexpr, these two can be used in the lambdas below without a capture.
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
             // Six entries too many, with a mark on number 63, the last that may stay. Finding the
             // mark at the back afterwards shows that the list was cut at its end and the kept
             // records did not move.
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
             // Four values are wrong but they sit in three records, 2, 9 and 40, and the message
             // counts records. It describes just the first fault, so a badly damaged list does not
             // flood the report. A NaN and a negative value become 0, while 250 percent is brought
             // down to 100.
             const auto& infos = *r.levelInfo;
             return infos[2].percent == 0.0f && infos[9].tries == 0 && infos[9].bestTime == 0.0f &&
                    infos[40].percent == 100.0f;
         },
         {"3 level record(s) out of range, first level record 2 percent nan set to 0"}},
        {"several at once",
         [](PlayerData& r) {
             // The messages come in the order of the fields, quality before coins, and one repair
             // does not end the search for others.
             r.visualQuality = 3;
             r.coins = -2;
         },
         [](const PlayerData& r) { return r.visualQuality == 2 && r.coins == 0; },
         {"visualQuality 3 set to 2", "coins -2 set to 0"}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the default record, which the first case shows to need no repair, so all
        // messages come from the damage. Repair changes the record in place, which is why the
        // check of the values comes after the call.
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
