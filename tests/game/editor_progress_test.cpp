// The progress file through the real game: a new player's file, the disk icon, a damaged file
// kept aside, a record repaired on load, and a save that fails while the game goes on.

#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
}  // namespace nw::test
