// "Show me": after three failed tries the player may watch the bird play the level's packaged
// perfect solution. Played through the real game on every level of the pack, with the
// committed solutions packaged beside the levels: the demo wins perfect, spends no coin and
// leaves the progress file as it was; any key ends it; it is not offered earlier.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/DemoPlayer.h"
#include "game/GameFixture.h"
#include "platform/core/TextLabel.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(NESTWARD_SOURCE_DIR) / "levels";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> PackStems() {
    std::vector<std::string> stems;
    for (const auto& entry : fs::directory_iterator(kLevels)) {
        if (entry.path().extension() == ".level") {
            stems.push_back(entry.path().stem().string());
        }
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

// The pack as the build packages it: every level, and its solutions beside it. The fixture
// names each level by its place in the pack, so its solutions take that name too (the same as
// the source's while the pack's numbers have no gap).
struct Pack {
    std::vector<LevelData> levels;
    std::vector<std::pair<std::string, std::vector<std::byte>>> solutions;
};

Pack LoadPack() {
    Pack pack;
    for (const std::string& stem : PackStems()) {
        const std::string name = GameFixture::LevelName(pack.levels.size());
        pack.levels.push_back(LevelFromSource(ReadText(kLevels / (stem + ".level"))));
        for (const char* mode : {"", ".mirror"}) {
            const fs::path script = kLevels / "solutions" / (stem + mode + ".script");
            pack.solutions.emplace_back(name + mode + ".solution", Bytes(ReadText(script)));
        }
    }
    return pack;
}

// A player on level `level` whose three tries there have failed, with coins to spare.
PlayerData ThreeFailedTries(int level, bool mirror) {
    PlayerData record;
    record.coins = 5;
    record.currentLevel = level;
    (*record.levelInfo)[static_cast<std::size_t>(level)].tries = 4;
    record.gameCompleted = mirror;
    record.flipX = mirror;
    return record;
}

struct ShowMeCase {
    int level;
    bool mirror;
};

class ShowMe : public ::testing::TestWithParam<ShowMeCase> {};

TEST_P(ShowMe, TheBirdPlaysThePerfectSolutionAndNothingIsSpentOrSaved) {
    const auto [level, mirror] = GetParam();
    Pack pack = LoadPack();
    GameFixture f(std::move(pack.levels),
                  {.progress = ThreeFailedTries(level, mirror), .extraFiles = pack.solutions});
    f.StartPlay();
    ASSERT_EQ(f.gm().curLevelNum, level);
    DemoPlayer& demo = *f.gm().demo;
    ASSERT_TRUE(demo.promptTMP->enabled());
    EXPECT_EQ(demo.promptTMP->text(), "Stuck? Y: Show me");
    const auto savedBefore = f.ReadProgress();
    const int coinsBefore = f.gm().Coins();
    const std::string triesBefore = f.gm().triesTMP->text();

    f.Press(Action::Y);
    ASSERT_TRUE(demo.Running());
    EXPECT_EQ(demo.promptTMP->text(), "Watch the bird! Any key stops");
    EXPECT_EQ(f.gm().triesTMP->text(), triesBefore) << "the demo is no try of the player's";
    std::string status;
    for (int frame = 0; frame < 32 * 60 && demo.Running() && status.empty(); ++frame) {
        f.Frame();
        if (f.gm().statusTMP->enabled()) {
            status = f.gm().statusTMP->text();
        }
    }
    EXPECT_EQ(status, "Perfect! :)");
    for (int frame = 0; frame < 3 * 60 && demo.Running(); ++frame) {
        f.Frame();
    }
    EXPECT_FALSE(demo.Running()) << "the demo ends a moment after its win";
    f.Seconds(1.0f);
    EXPECT_EQ(f.gm().curLevelNum, level) << "the demo's win moves on to no other level";
    EXPECT_EQ(f.gm().Coins(), coinsBefore);
    EXPECT_EQ(f.gm().triesTMP->text(), triesBefore);
    EXPECT_EQ(f.ReadProgress(), savedBefore);
    EXPECT_TRUE(f.gm().playing) << "the player's try starts again";
}

std::vector<ShowMeCase> EveryLevel() {
    std::vector<ShowMeCase> cases;
    const int count = static_cast<int>(PackStems().size());
    for (int level = 0; level < count; ++level) {
        cases.push_back({level, false});
    }
    // Mirror mode shows the mirrored solution: the first level, a middle one and the last.
    for (const int level : {0, count / 2, count - 1}) {
        cases.push_back({level, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pack, ShowMe, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<ShowMeCase>& shown) {
                             return "Level" + std::to_string(shown.param.level + 1) +
                                    (shown.param.mirror ? "Mirror" : "");
                         });

TEST(ShowMeDemo, AnyKeyEndsItAndPutsTheTryBack) {
    Pack pack = LoadPack();
    GameFixture f(std::move(pack.levels),
                  {.progress = ThreeFailedTries(2, false), .extraFiles = pack.solutions});
    f.StartPlay();
    const auto savedBefore = f.ReadProgress();
    const int startX = f.pc().x;
    const int startY = f.pc().y;
    f.Press(Action::Y);
    f.Seconds(1.5f);
    ASSERT_TRUE(f.gm().demo->Running());
    ASSERT_TRUE(f.pc().x != startX || f.pc().y != startY) << "the bird has set off";
    f.Press(Action::Down);
    EXPECT_FALSE(f.gm().demo->Running());
    f.Seconds(0.5f);
    EXPECT_EQ(f.pc().x, startX);
    EXPECT_EQ(f.pc().y, startY);
    EXPECT_TRUE(f.gm().playing);
    EXPECT_EQ(f.ReadProgress(), savedBefore);
    EXPECT_TRUE(f.gm().demo->promptTMP->enabled()) << "still offered";
}

TEST(ShowMeDemo, IsNotOfferedBeforeThreeTriesHaveFailedNorWithoutASolution) {
    for (const bool packaged : {true, false}) {
        Pack pack = LoadPack();
        PlayerData record = ThreeFailedTries(0, false);
        (*record.levelInfo)[0].tries = packaged ? 3 : 4;  // two failed, or three
        if (!packaged) {
            pack.solutions.clear();
        }
        GameFixture f(std::move(pack.levels), {.progress = record, .extraFiles = pack.solutions});
        f.StartPlay();
        EXPECT_FALSE(f.gm().demo->promptTMP->enabled()) << packaged;
        f.Press(Action::Y);
        EXPECT_FALSE(f.gm().demo->Running()) << packaged;
    }
}

}  // namespace
}  // namespace nw::test
