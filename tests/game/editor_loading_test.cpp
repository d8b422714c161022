// The level catalogue and level loading through the real game: the catalogue's order and
// limit, loading by number, and levels that are refused without touching the board.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "platform/core/TextLabel.h"

namespace nw::test {
namespace {

// Runs the game in a fixture with a folder of level files and checks which files become selectable
// levels and which loads are refused. A test boots first, because the catalogue is read from the
// game after that, then sends LoadLevelNumber as a Call command through Frame. It judges the
// outcome by the frame's log and by the game manager's number, label, level data and tile objects.
// Level numbers count from 0, while the label on screen counts from 1.
sim::Command Call(std::string operation, std::vector<std::string> args = {}) {
    sim::Command command;
    command.kind = sim::CommandKind::Call;
    command.operation = std::move(operation);
    command.args = std::move(args);
    return command;
}

// Returns copies in log order, so the result stays usable after later frames. Callers assert the
// size before they read lines[0], since no match gives an empty vector.
std::vector<std::string> LinesContaining(const FrameRecord& record, std::string_view part) {
    std::vector<std::string> lines;
    for (const std::string& line : record.log) {
        if (line.find(part) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Every tile object of the board, so a test can tell whether the board was rebuilt.
std::vector<GameObject*> BoardObjects(GameManager& gm) {
    // Plain addresses, column by column, which own nothing. The tests only compare them: equal
    // vectors mean the same objects stand in the same cells.
    std::vector<GameObject*> objects;
    for (const auto& column : gm.tiles) {
        for (const Ref<GameObject>& tile : column) {
            objects.push_back(tile.get());
        }
    }
    return objects;
}

TEST(EditorCatalogue, ListsRootLevelFilesInFoldedOrderWithTheExtensionInAnyCase) {
    LevelData odd = LevelFromSource(kSmallLevel);
    // Differs from every file name, so the last check can tell which of the two names won.
    odd.fileName = "StoredName";
    GameOptions options;
    // Two of these must stay out of the catalogue: readme.txt has another extension, and
    // sub/00.dat is not in the root, though its name would sort first. Level1.DAT must get in
    // despite its capitals.
    options.extraFiles = {{"readme.txt", Bytes("not a level")},
                          {"sub/00.dat", WriteLevel(odd, settings::kNrbfLibraryName)},
                          {"Level1.DAT", WriteLevel(odd, settings::kNrbfLibraryName)}};
    GameFixture f({LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel)}, options);
    f.Boot();
    EXPECT_EQ(f.gm().levelFileNames, (std::vector<std::string>{"01", "02", "Level1"}));

    f.Frame({Call("LoadLevelNumber", {"2"})});
    EXPECT_EQ(f.gm().curLevelNum, 2);
    EXPECT_EQ(f.gm().levelTMP->text(), "3");
    EXPECT_EQ(f.gm().levelData.fileName, "Level1") << "the catalogue name replaces the stored one";
}

TEST(EditorCatalogue, KeepsSixtyFourLevelsAndLogsTheRest) {
    // Two more than the catalogue holds: 01 to 64 stay, and one log line must name both 65 and 66.
    std::vector<LevelData> levels(66, LevelFromSource(kSmallLevel));
    GameFixture f(std::move(levels));
    f.Boot();
    ASSERT_EQ(f.gm().levelFileNames.size(), 64u);
    EXPECT_EQ(f.gm().levelFileNames.back(), "64");
    const std::vector<std::string> lines = LinesContaining(f.game().lastRecord(), "left out");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("65, 66"), std::string::npos) << lines[0];

    // The last level that fits has the last progress record.
    f.Frame({Call("LoadLevelNumber", {"63"})});
    EXPECT_EQ(f.gm().curLevelNum, 63);
    EXPECT_EQ(f.gm().levelTMP->text(), "64");
}

TEST(EditorLoading, ANumberPastTheCatalogueChangesNothing) {
    GameFixture f({LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel)});
    f.Boot();
    const std::vector<GameObject*> board = BoardObjects(f.gm());
    // With two levels the valid numbers are 0 and 1, so 2 is the first one past the end.
    for (const char* number : {"2", "-1", "1000"}) {
        SCOPED_TRACE(number);
        const FrameRecord& record = f.Frame({Call("LoadLevelNumber", {number})});
        // The haptic tap comes even though the load is refused.
        EXPECT_EQ(record.haptics, std::vector<std::string>{"medium"});
        EXPECT_EQ(f.gm().curLevelNum, 0);
        EXPECT_EQ(f.gm().levelTMP->text(), "1");
        EXPECT_EQ(BoardObjects(f.gm()), board);
    }
}

TEST(EditorLoading, ADamagedOrUnplayableLevelIsRefusedAndTheBoardStays) {
    const LevelData good = LevelFromSource(kSmallLevel);
    const std::vector<std::byte> whole = WriteLevel(good, settings::kNrbfLibraryName);
    LevelData badBrush = good;
    // The cell and the code come back in the expected message for 04.dat.
    badBrush.tileData->at(4, 6) = 14;
    LevelData fewItems = good;
    fewItems.itemData->resize(2);
    LevelData noGrid = good;
    noGrid.tileData.reset();

    GameOptions options;
    // The fixture's own level is 01.dat, so these follow it as numbers 1 to 6. 07.dat is a
    // well-formed stream, but it holds a player record instead of a level.
    options.extraFiles = {
        {"02.dat", std::vector<std::byte>(whole.begin(), whole.begin() + 200)},
        {"03.dat", Bytes("garbage, not a stored stream")},
        {"04.dat", WriteLevel(badBrush, settings::kNrbfLibraryName)},
        {"05.dat", WriteLevel(fewItems, settings::kNrbfLibraryName)},
        {"06.dat", WriteLevel(noGrid, settings::kNrbfLibraryName)},
        {"07.dat", WritePlayerData(PlayerData(), settings::kNrbfLibraryName)},
    };
    GameFixture f({good}, options);
    f.Boot();
    // The bad files are listed too: a fault shows only when the level is loaded.
    ASSERT_EQ(f.gm().levelFileNames.size(), 7u);
    f.Frame({Call("ShowMenu", {"3"})});  // level select open: a refused load must leave it open
    ASSERT_TRUE(f.um().MenuShowing(UiManager::kLevelSelectMenu));

    // A copy by value, so a refused load that altered the level data in place would still show.
    const LevelData before = f.gm().levelData;
    const std::vector<GameObject*> board = BoardObjects(f.gm());
    const struct {
        const char* number;
        const char* file;
        const char* fault;
    } cases[] = {
        {"1", "02.dat", "is damaged: byte "},
        {"2", "03.dat", "is damaged: byte "},
        {"3", "04.dat", "cannot be played: tile (4, 6): brush code 14 is not 0-11"},
        {"4", "05.dat", "cannot be played: itemData: 2 entries"},
        {"5", "06.dat", "cannot be played: tileData: the grid is missing"},
        {"6", "07.dat", "is damaged: "},
    };
    // The cases share one game, so every refusal is checked against the same snapshots, and a
    // change left by one case would fail the next ones too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const FrameRecord& record = f.Frame({Call("LoadLevelNumber", {c.number})});
        const std::vector<std::string> lines = LinesContaining(record, "not loaded");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
        f.Frame();  // past the end of the frame, when a rebuilt board's old tiles would go
        EXPECT_EQ(f.gm().levelData, before);
        EXPECT_EQ(BoardObjects(f.gm()), board);
        EXPECT_EQ(f.gm().curLevelNum, 0);
        EXPECT_EQ(f.gm().levelTMP->text(), "1");
        EXPECT_TRUE(f.um().MenuShowing(UiManager::kLevelSelectMenu));
    }
    // A good level still loads afterwards.
    f.Frame({Call("LoadLevelNumber", {"0"})});
    f.Frame();
    // Level 0 was already on the board, yet loading it builds new tiles. This shows that the
    // pointer comparison above does notice a rebuild.
    EXPECT_NE(BoardObjects(f.gm()), board);
}

}  // namespace
}  // namespace nw::test
