// Building a board from a level: tiles and their tags, the start tile, grass, mirror mode.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/BoardKit.h"
#include "platform/core/Camera.h"
#include "platform/core/TextLabel.h"

namespace nw::test {
namespace {

// Each test feeds the fixture one or more levels, either parsed from source text or built by
// BoardLevel from a map of row number to ten cell symbols. It then boots the game and reads the
// result back from the game manager's tables, the bird's controller and the scene objects. Boot is
// enough where only the built board matters, while StartPlay also begins a try. Cells are
// addressed as [x][y], column first, and lie 16 world units apart, so cell (2, 4) stands at (32,
// 0, 64).
TEST(BoardBuild, PlacesOneNamedTilePerCellWithItsTemplatesTag) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.Boot();
    const GameObject& start = *f.gm().tiles[2][4];
    EXPECT_EQ(start.name(), "tile_02_04");
    EXPECT_EQ(start.tag(), "Start");
    EXPECT_LT(glm::distance(start.worldPosition(), glm::vec3(32, 0, 64)), 1e-4f);
    EXPECT_EQ(f.gm().tagMap[6][4], "Target");
    EXPECT_EQ(f.gm().targetX, 6);
    EXPECT_EQ(f.gm().targetY, 4);
    EXPECT_TRUE(f.gm().targetAnimator);
    EXPECT_EQ(f.gm().bonusSeeds, 2);
    EXPECT_FLOAT_EQ(f.gm().percentStep, 50.0f);
    EXPECT_TRUE(f.gm().tileBe[3][4]);
    EXPECT_FALSE(f.gm().tileBe[2][4]) << "only grass has a grass component";
    EXPECT_EQ(f.pc().startX, 2);
    EXPECT_EQ(f.pc().startY, 4);
    EXPECT_FLOAT_EQ(Camera::Main(f.game().scene())->orthographicSize(), 70.0f);
    EXPECT_EQ(f.gm().camHandle->localPosition(), glm::vec3(80, 0, 80));
    std::size_t tiles = 0;
    // The grid may hold children that are not tiles, so only names with the prefix count. rfind
    // with position 0 can match at index 0 alone. Ten columns by ten rows give 100.
    for (std::size_t i = 0; i < f.gm().gridHandle->childCount(); ++i) {
        tiles += f.gm().gridHandle->child(i).name().rfind("tile_", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(tiles, 100u);
}

TEST(BoardBuild, WithoutAStartTileTheBirdStartsAtFourFour) {
    GameFixture f({BoardLevel({{4, "~ ~ ~ = = N ~ ~ ~ ~"}})});
    f.Boot();
    EXPECT_FALSE(f.gm().startTileFound);
    EXPECT_EQ(f.pc().startX, 4);
    EXPECT_EQ(f.pc().startY, 4);
    EXPECT_EQ(f.pc().x, 4);
}

TEST(BoardBuild, WithTwoStartTilesTheLaterOneInPlacementOrderWins) {
    // Placement runs column by column, rows ascending within each: (5, 2) comes after (3, 7).
    GameFixture f({BoardLevel({{7, "~ ~ ~ S ~ ~ ~ ~ ~ ~"}, {2, "~ ~ ~ ~ ~ S ~ ~ ~ ~"}})});
    f.Boot();
    // The two cells are chosen to tell the orders apart: placed row by row, (5, 2) would come
    // first and the start would be (3, 7).
    EXPECT_EQ(f.pc().startX, 5);
    EXPECT_EQ(f.pc().startY, 2);
}

TEST(BoardBuild, WithoutGrassThePercentLabelHidesAndCoverageStartsFull) {
    GameFixture f({BoardLevel({{4, "~ ~ S = = N ~ ~ ~ ~"}}, "egg x=4 y=4")});
    f.StartPlay();
    EXPECT_EQ(f.gm().bonusSeeds, 0);
    EXPECT_FALSE(f.gm().percentTMP->isActiveAndEnabled());
    // With no grass there is nothing to divide 100 % by, so coverage begins at its full value and
    // a win needs no tuft.
    EXPECT_FLOAT_EQ(f.gm().percent, 100.0f);
}

TEST(BoardBuild, FortyGrassTilesMakeAStepOfTwoAndAHalfPercent) {
    std::map<int, std::string> rows;
    for (int y = 1; y <= 4; ++y) {
        // Ten grass cells per row over four rows make 40 tufts, and 100 / 40 = 2.5. The start and
        // the nest sit in row 6 so that they take no grass cell away.
        rows[y] = "\" \" \" \" \" \" \" \" \" \"";
    }
    rows[6] = "S ~ ~ ~ ~ ~ ~ ~ ~ N";
    GameFixture f({BoardLevel(rows)});
    f.Boot();
    EXPECT_EQ(f.gm().bonusSeeds, 40);
    EXPECT_FLOAT_EQ(f.gm().percentStep, 2.5f);
    EXPECT_TRUE(f.gm().percentTMP->enabled());
}

TEST(BoardBuild, MirrorModeFlipsColumnsTheBirdsYawAndTheCamera) {
    PlayerData mirrored;
    mirrored.flipX = true;
    mirrored.coins = 3;
    // Stored cell (0, 0) is the start; camNudgeX 60 mirrors to 100.
    GameFixture f({BoardLevel({{0, "S \" N ~ ~ ~ ~ ~ ~ ~"}}, "camNudgeX: 60\negg x=2 y=0")},
                  {.progress = mirrored});
    f.StartPlay();
    // A stored column x lands in column 9 - x: the start goes from 0 to 9, the grass from 1 to 8
    // and the nest from 2 to 7. World x follows the new column, 9 * 16 = 144.
    const GameObject& start = *f.gm().tiles[9][0];
    EXPECT_EQ(start.name(), "tile_09_00");
    EXPECT_EQ(start.tag(), "Start");
    EXPECT_LT(glm::distance(start.worldPosition(), glm::vec3(144, 0, 0)), 1e-4f);
    EXPECT_EQ(f.Tag(8, 0), "Grass");
    EXPECT_EQ(f.Tag(7, 0), "Target");
    EXPECT_FLOAT_EQ(f.gm().camHandle->localPosition().x, 100.0f);
    EXPECT_EQ(f.pc().x, 9);
    EXPECT_FLOAT_EQ(f.pc().playerModelTrans->localEulerAngles().y, 270.0f)
        << "startRot 90 mirrored";
    EXPECT_EQ(f.gm().camHandle->localEulerAngles(), glm::vec3(-45, 45, 0));
    EXPECT_EQ(f.pc().inputRotationIndex, 3);
    EXPECT_EQ(f.gm().levelData.camRotation, 45);
    // The egg is mirrored by the same rule, 9 - 2 = 7, and so stays on the nest's cell.
    EXPECT_EQ(f.em().eggBe[0]->x, 7);
}

TEST(BoardBuild, ABoulderCellPlaysAsBlockWithRockRemembered) {
    GameFixture f({BoardLevel({{4, "~ ~ S = @ N ~ ~ ~ ~"}})});
    f.Boot();
    // Both lookups must say Block while the boulder lies there; the tile's own tag survives only
    // in the boulder's oldTag.
    EXPECT_EQ(f.gm().tagMap[4][4], "Block");
    EXPECT_EQ(f.Tag(4, 4), "Block");
    ASSERT_EQ(f.bm().boulderBeList.size(), 1u);
    EXPECT_EQ(f.bm().boulderBeList[0]->oldTag, "Rock");
    EXPECT_FALSE(f.gm().tiles[4][4]->child(1).activeSelf()) << "the tile's stand-in hides";
}

TEST(BoardBuild, ANewBoardReplacesTheOldOneAtTheEndOfTheFrame) {
    GameFixture f({LevelFromSource(kSmallLevel), BoardLevel({{5, "S N ~ ~ ~ ~ ~ ~ ~ ~"}})});
    f.Boot();
    // The reference is copied out before the load, because the table entry is about to point at
    // the new board's tile.
    Ref<GameObject> oldTile = f.gm().tiles[2][4];
    f.Frames(31);
    f.um().LoadLevelNumber(1);
    EXPECT_TRUE(oldTile) << "still there until the frame ends";
    // Old and new tiles exist side by side for the rest of this frame, yet a lookup by cell
    // already answers from the new board.
    EXPECT_EQ(f.Tag(0, 5), "Start");
    f.Frame();
    EXPECT_FALSE(oldTile);
    // Level numbers count from zero in code, but the label and the file name count from one:
    // number 1 shows as "2" and is named "02".
    EXPECT_EQ(f.gm().levelTMP->text(), "2");
    EXPECT_EQ(f.gm().levelData.fileName, "02");
}

}  // namespace
}  // namespace nw::test
