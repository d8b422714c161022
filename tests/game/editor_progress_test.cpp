// The progress file through the real game: a new player's file, the disk icon, a damaged file
// kept aside, a record repaired on load (and the file as it was kept), a save that fails while
// the game goes on, a file that cannot be opened left alone, saves through a link, leftovers of
// interrupted saves cleared.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "platform/core/Image.h"

namespace nw::test {
namespace {

std::vector<std::string> LinesContaining(const FrameRecord& record, std::string_view part) {
    std::vector<std::string> lines;
    for (const std::string& line : record.log) {
        if (line.find(part) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<LevelData> OneLevel() {
    return {LevelFromSource(kSmallLevel)};
}

namespace fs = std::filesystem;

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

PlayerData RichProgress(int coins) {
    PlayerData progress;
    progress.coins = coins;
    progress.currentLevel = 9;
    progress.gameCompleted = true;
    for (int i = 0; i < 10; ++i) {
        (*progress.levelInfo)[static_cast<std::size_t>(i)] =
            LevelInfo{true, i + 2, 80.0f + static_cast<float>(i), i % 2 == 0, 9.5f + i};
    }
    return progress;
}

bool DiskShowing(GameFixture& f) {
    return f.um().diskImage->enabled();
}

TEST(EditorProgress, ANewPlayerGetsAFileAtOnceAndTheDiskShowsForHalfASecond) {
    GameFixture f(OneLevel());
    ASSERT_FALSE(std::filesystem::exists(f.SavePath()));
    f.Boot();
    const std::optional<PlayerData> saved = f.ReadProgress();
    ASSERT_TRUE(saved);
    PlayerData expected;
    expected.coins = 3;
    EXPECT_EQ(*saved, expected);
    EXPECT_EQ(f.gm().Coins(), 3);

    EXPECT_TRUE(DiskShowing(f));
    f.Seconds(0.45f);
    EXPECT_TRUE(DiskShowing(f));
    f.Seconds(0.1f);
    EXPECT_FALSE(DiskShowing(f));
}

TEST(EditorProgress, TheFirstHideThatComesDueHidesTheDisk) {
    GameFixture f(OneLevel());
    f.Boot();
    f.Seconds(1.0f);
    ASSERT_FALSE(DiskShowing(f));

    f.ed().SavePlayerData();
    EXPECT_TRUE(DiskShowing(f));
    f.Seconds(0.3f);
    f.ed().SavePlayerData();  // schedules a hide of its own, 0.5 s from now
    f.Seconds(0.15f);
    EXPECT_TRUE(DiskShowing(f));
    f.Seconds(0.1f);
    EXPECT_FALSE(DiskShowing(f)) << "the first save's hide comes due 0.5 s after it";
    f.Seconds(0.5f);
    EXPECT_FALSE(DiskShowing(f));
}

TEST(EditorProgress, AnUnreadableFileIsKeptAsideAndTheGameStartsAfresh) {
    GameFixture f(OneLevel());
    PlayerData progress;
    progress.coins = 20;
    const std::vector<std::byte> whole = WritePlayerData(progress, settings::kNrbfLibraryName);
    const std::vector<std::byte> truncated(whole.begin(), whole.begin() + 900);
    GameFixture::WriteAll(f.data() / "save.dat.damaged", {std::byte{7}});  // an older one
    GameFixture::WriteAll(f.SavePath(), truncated);

    f.Boot();
    const std::vector<std::string> lines = LinesContaining(f.game().lastRecord(), "cannot be read");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("save.dat.damaged.1"), std::string::npos) << lines[0];
    EXPECT_EQ(GameFixture::ReadAll(f.data() / "save.dat.damaged.1"), truncated);
    EXPECT_EQ(GameFixture::ReadAll(f.data() / "save.dat.damaged"),
              std::vector<std::byte>{std::byte{7}});

    // As for a new player: 3 coins, and a fresh file at once.
    EXPECT_EQ(f.gm().Coins(), 3);
    const std::optional<PlayerData> saved = f.ReadProgress();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coins, 3);
    EXPECT_EQ(saved->levelInfo->size(), 64u);
}

TEST(EditorProgress, ARecordTheGameCannotUseIsRepairedAndRewritten) {
    PlayerData stored;
    stored.speedSliderPosition = 0.0f;  // would stop game time
    stored.visualQuality = 9;
    stored.coins = -5;
    stored.levelInfo->resize(3);
    GameOptions options;
    options.progress = stored;
    GameFixture f(OneLevel(), options);
    f.Boot();

    const std::vector<std::string> lines = LinesContaining(f.game().lastRecord(), "repaired");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("speedSliderPosition 0 set to 5"), std::string::npos) << lines[0];
    EXPECT_EQ(f.gm().playerData.levelInfo->size(), 64u);
    EXPECT_EQ(f.gm().playerData.visualQuality, 2);
    EXPECT_FLOAT_EQ(f.gm().time().timeScale, 0.5f);
    EXPECT_EQ(f.gm().Coins(), 0);

    // The file as it was is kept before any save replaces it.
    EXPECT_NE(lines[0].find("kept as " + (f.data() / "save.dat.damaged").string()),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(GameFixture::ReadAll(f.data() / "save.dat.damaged"),
              WritePlayerData(stored, settings::kNrbfLibraryName));
    // The start-up's first save already wrote the repaired record.
    const std::optional<PlayerData> saved = f.ReadProgress();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->levelInfo->size(), 64u);
    EXPECT_EQ(saved->speedSliderPosition, 5.0f);
    EXPECT_EQ(saved->visualQuality, 2);
    EXPECT_EQ(saved->coins, 0);
}

TEST(EditorProgress, AFailedSaveLogsOneLineAndTheGameGoesOn) {
    GameFixture f(OneLevel());
    f.Boot();
    // Something that is not a file stands where save.dat goes: no save can replace it.
    std::filesystem::remove(f.SavePath());
    std::filesystem::create_directory(f.SavePath());
    GameFixture::WriteAll(f.SavePath() / "keep", {std::byte{1}});

    f.gm().SetCoins(5);
    const FrameRecord& record = f.Frame();
    const std::vector<std::string> lines = LinesContaining(record, "progress not saved");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("save.dat"), std::string::npos) << lines[0];
    EXPECT_EQ(f.gm().Coins(), 5);
    EXPECT_EQ(GameFixture::ReadAll(f.SavePath() / "keep"), std::vector<std::byte>{std::byte{1}});
    // No temporary file is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(f.data().path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"save.dat"});

    f.StartPlay();
    EXPECT_TRUE(f.gm().playing);
}

// One flipped bit in a member name used to read as a blank field, and the next save made the
// blank permanent: the record is damaged instead, and kept.
TEST(EditorProgress, ARecordLackingAMemberIsKeptAsideNotReadWithBlanks) {
    GameFixture f(OneLevel());
    std::vector<std::byte> bytes = WritePlayerData(RichProgress(40), settings::kNrbfLibraryName);
    const std::string name = std::string(1, '\x05') + "coins";
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end(),
                                [](std::byte b, char c) { return b == static_cast<std::byte>(c); });
    ASSERT_NE(at, bytes.end());
    at[1] ^= std::byte{0x02};  // "coins" -> "aoins"
    GameFixture::WriteAll(f.SavePath(), bytes);

    f.Boot();
    const std::vector<std::string> lines = LinesContaining(f.game().lastRecord(), "cannot be read");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("PlayerData lacks member coins"), std::string::npos) << lines[0];
    EXPECT_EQ(GameFixture::ReadAll(f.data() / "save.dat.damaged"), bytes);
    EXPECT_EQ(f.gm().Coins(), 3);
}

// Far too large to be a progress file: refused before it is read, and kept.
TEST(EditorProgress, AHugeFileIsKeptAsideUnread) {
    GameFixture f(OneLevel());
    constexpr std::uintmax_t kHuge = std::uintmax_t{1} << 30;
    GameFixture::WriteAll(f.SavePath(), {std::byte{0}});
    fs::resize_file(f.SavePath(), kHuge);  // sparse: no gigabyte written

    f.Boot();
    const std::vector<std::string> lines = LinesContaining(f.game().lastRecord(), "cannot be read");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("holds 1073741824 bytes"), std::string::npos) << lines[0];
    EXPECT_EQ(fs::file_size(f.data() / "save.dat.damaged"), kHuge);
    EXPECT_EQ(f.gm().Coins(), 3);
    EXPECT_EQ(f.ReadProgress()->coins, 3);
}

struct UnopenableCase {
    const char* what;
    // Puts the thing in save.dat's place; `elsewhere` is a folder outside the data folder.
    std::function<void(const fs::path& save, const fs::path& elsewhere)> make;
    const char* why;  // in the log line
};

// A save.dat the game cannot open may well be intact: never renamed, never saved over, one log
// line, and the game plays on without saving. (A file without read permission: see the sim's
// tests, which run the game without the power to override permissions.)
TEST(EditorProgress, AFileThatCannotBeOpenedIsLeftAloneAndNothingIsSaved) {
    const std::vector<UnopenableCase> cases = {
        {"a folder",
         [](const fs::path& save, const fs::path&) {
             fs::create_directory(save);
             GameFixture::WriteAll(save / "keep", {std::byte{1}});
         },
         "is a folder"},
        {"a FIFO", [](const fs::path& save, const fs::path&) { ::mkfifo(save.c_str(), 0600); },
         "is a FIFO"},
        {"a dangling link",
         [](const fs::path& save, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere / "not-mounted" / "save.dat", save);
         },
         "which does not exist"},
        {"a link to a folder",
         [](const fs::path& save, const fs::path& elsewhere) {
             fs::create_directory(elsewhere / "folder");
             fs::create_symlink(elsewhere / "folder", save);
         },
         "is a folder"},
    };
    for (const UnopenableCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder elsewhere;
        GameFixture f(OneLevel());
        c.make(f.SavePath(), elsewhere.path());
        const auto before = fs::symlink_status(f.SavePath()).type();

        f.Boot();
        const FrameRecord& boot = f.game().lastRecord();
        const std::vector<std::string> lines = LinesContaining(boot, "cannot be opened");
        ASSERT_EQ(lines.size(), 1u) << (boot.log.empty() ? "" : boot.log[0]);
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("no progress is saved this run"), std::string::npos) << lines[0];
        EXPECT_EQ(f.gm().Coins(), 3);  // plays as a new player

        f.gm().SetCoins(5);
        const FrameRecord& later = f.Frame();
        EXPECT_TRUE(later.log.empty()) << later.log[0];
        EXPECT_EQ(Listing(f.data().path()), std::vector<std::string>{"save.dat"});
        EXPECT_EQ(fs::symlink_status(f.SavePath()).type(), before);
    }
}

// A save.dat kept on another drive through a link: saves reach the file the link leads to,
// written atomically beside it, and the link stays; a damaged one there is kept aside as a copy.
TEST(EditorProgress, SavesGoThroughALinkToTheFileItLeadsTo) {
    const ScratchFolder elsewhere;
    const fs::path target = elsewhere / "synced.dat";
    GameFixture::WriteAll(target, WritePlayerData(RichProgress(20), settings::kNrbfLibraryName));
    GameFixture f(OneLevel());
    fs::create_symlink(target, f.SavePath());

    f.Boot();
    EXPECT_EQ(f.gm().Coins(), 20);
    f.gm().SetCoins(21);
    f.Frame();
    ASSERT_TRUE(fs::is_symlink(f.SavePath()));
    EXPECT_EQ(fs::read_symlink(f.SavePath()), target);
    auto stored = ReadPlayerData(*GameFixture::ReadAll(target));
    ASSERT_TRUE(stored) << stored.error().ToString();
    EXPECT_EQ(stored->coins, 21);
    EXPECT_EQ(Listing(f.data().path()), std::vector<std::string>{"save.dat"});
    EXPECT_EQ(Listing(elsewhere.path()), std::vector<std::string>{"synced.dat"});

    const std::vector<std::byte> garbage(100, std::byte{0x5A});
    GameFixture::WriteAll(target, garbage);
    GameFixture again(OneLevel());
    fs::create_symlink(target, again.SavePath());
    again.Boot();
    EXPECT_EQ(GameFixture::ReadAll(again.data() / "save.dat.damaged"), garbage);
    ASSERT_TRUE(fs::is_symlink(again.SavePath()));
    EXPECT_EQ(ReadPlayerData(*GameFixture::ReadAll(target))->coins, 3);
}

// Saves killed part way leave ".save.dat.XXXXXX" files; start-up clears those, and only those.
TEST(EditorProgress, StartUpRemovesTheLeftoversOfInterruptedSavesOnly) {
    GameFixture f(OneLevel());
    f.WriteProgress(RichProgress(12));
    const std::vector<std::string> others = {".save.dat.Ab3dE", ".save.dat.Ab3dE9x",
                                             ".other.dat.Ab3dE9", "save.dat.Ab3dE9",
                                             ".save.dat.Ab-dE9"};
    for (const std::string& name : others) {
        GameFixture::WriteAll(f.data() / name, {std::byte{1}});
    }
    fs::create_directory(f.data() / ".save.dat.Folder");
    GameFixture::WriteAll(f.data() / ".save.dat.Q1w2E3", {std::byte{2}});
    GameFixture::WriteAll(f.data() / ".save.dat.zzzzzz", {std::byte{3}});

    f.Boot();
    const std::vector<std::string> lines =
        LinesContaining(f.game().lastRecord(), "left by interrupted saves");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("removed 2 temporary file(s)"), std::string::npos) << lines[0];
    std::vector<std::string> expected = others;
    expected.push_back(".save.dat.Folder");
    expected.push_back("save.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(f.data().path()), expected);
    EXPECT_EQ(f.gm().Coins(), 12);
}

}  // namespace
}  // namespace nw::test
