// Level select: which buttons unlock, the medal colours by both rules, the plus marker.

#include <gtest/gtest.h>

#include "game/BoardKit.h"
#include "platform/core/Button.h"
#include "platform/core/EventSystem.h"

namespace nw::test {
namespace {

// Checks the level-select buttons of a running game by reading them back from the scene: whether
// they can be pressed, their colour, their marker and their number. Stored progress goes in when
// the fixture is built, so a PlayerData must be filled in before that, and the buttons are read
// after Boot or StartPlay. The win tests play a short board, then hand the progress saved by the
// first game to a second fixture, which stands for a restart. Level numbers are zero-based here
// and the labels add one.
LevelData QuickWin() {
    return BoardLevel({{4, "~ S \" N ~ ~ ~ ~ ~ ~"}}, "egg x=2 y=4");
}

// The level buttons begin at child 6 of the handle, so level 2 is child 8. Adding or removing a
// child before them shifts the button found here.
GameObject& LevelButton(GameFixture& f, int level) {
    return f.gm().levelButtonHandle->child(static_cast<std::size_t>(level) + 6);
}

bool Unlocked(GameFixture& f, int level) {
    return LevelButton(f, level).GetComponent<Button>()->interactable();
}

// The medal a button's colour shows, or -1 for the template's own colour.
int Medal(GameFixture& f, int level) {
    const Color shown = LevelButton(f, level).GetComponent<Image>()->color();
    // The index is the medal: 0 bronze, 1 silver, 2 gold. Colours are compared exactly and the
    // first match wins, so the three must differ.
    for (std::size_t medal = 0; medal < f.um().starredButtonColors.size(); ++medal) {
        if (shown == f.um().starredButtonColors[medal]) {
            return static_cast<int>(medal);
        }
    }
    return -1;
}

bool Plus(GameFixture& f, int level) {
    // Child 1 holds the marker and child 0 the number. What counts is whether the image is
    // enabled, not whether its object is active.
    return LevelButton(f, level).child(1).GetComponent<Image>()->enabled();
}

std::vector<LevelData> FiveLevels() {
    return {QuickWin(), QuickWin(), QuickWin(), QuickWin(), QuickWin()};
}

TEST(LevelSelect, ANewPlayerHasOnlyTheFirstLevelAndPlainButtons) {
    GameFixture f(FiveLevels());
    f.Boot();
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(Unlocked(f, level), level == 0) << "level " << level + 1;
        EXPECT_EQ(Medal(f, level), -1);
        EXPECT_FALSE(Plus(f, level));
        EXPECT_EQ(LevelButton(f, level).child(0).GetComponent<TextLabel>()->text(),
                  std::to_string(level + 1));
    }
}

TEST(LevelSelect, UnlocksUpToTheFurthestLevelOrEverythingOnceCompleted) {
    PlayerData furthest;
    furthest.coins = 3;
    // Zero-based, so 3 unlocks the first four buttons and leaves the fifth locked.
    furthest.currentLevel = 3;
    GameFixture f(FiveLevels(), {.progress = furthest});
    f.Boot();
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(Unlocked(f, level), level <= 3) << "level " << level + 1;
    }
    PlayerData completed;
    completed.coins = 3;
    completed.gameCompleted = true;
    GameFixture g(FiveLevels(), {.progress = completed});
    g.Boot();
    for (int level = 0; level < 5; ++level) {
        EXPECT_TRUE(Unlocked(g, level)) << "level " << level + 1;
    }
}

struct MedalCase {
    float percent;
    bool plus;
    int afterRestart;  // the rule used when the buttons are built: whole percent >= 99 gold, > 75
                       // silver
};

class MedalsOnBuild : public ::testing::TestWithParam<MedalCase> {};

TEST_P(MedalsOnBuild, FollowTheWholeStoredPercent) {
    const MedalCase c = GetParam();
    PlayerData won;
    won.coins = 3;
    won.currentLevel = 1;
    (*won.levelInfo)[0] = {true, 2, c.percent, c.plus, 0.0f};
    GameFixture f(FiveLevels(), {.progress = won});
    f.Boot();
    EXPECT_EQ(Medal(f, 0), c.afterRestart) << c.percent;
    EXPECT_EQ(Plus(f, 0), c.plus);
}

// 75.5 tells cutting off from rounding: cut to 75 it is bronze, rounded to 76 it would be silver.
// 99 is gold because this rule includes 99 itself.
INSTANTIATE_TEST_SUITE_P(Edges, MedalsOnBuild,
                         ::testing::Values(MedalCase{100.0f, true, 2}, MedalCase{99.0f, false, 2},
                                           MedalCase{75.5f, false, 0}, MedalCase{75.0f, false, 0},
                                           MedalCase{76.0f, false, 1}, MedalCase{10.0f, false, 0}));

// After a win the finished level's colour comes from the float rule: above 99 gold, above 75
// silver. A stored 75.5 % is silver right after a win and bronze once the buttons are built
// again (the whole 75 is not above 75).
TEST(LevelSelect, AWinColoursItsButtonByTheFloatRuleAndARestartByTheWholeNumber) {
    PlayerData earlier;
    earlier.coins = 3;
    (*earlier.levelInfo)[0] = {true, 1, 75.5f, false, 0.0f};
    // Two tufts either side of the rock; visiting one of them wins with 50 %.
    const LevelData half = BoardLevel(
        {{5, "~ ~ \" ~ ~ ~ ~ ~ ~ ~"}, {4, "~ S = N ~ ~ ~ ~ ~ ~"}, {3, "~ ~ \" ~ ~ ~ ~ ~ ~ ~"}},
        "egg x=2 y=4");
    GameFixture f({half, QuickWin()}, {.progress = earlier});
    f.StartPlay();
    // Onto the rock, out to one tuft, back to the rock and on to the nest, leaving the other tuft
    // unvisited.
    f.Hop(Action::Right);
    f.Hop(Action::Down);
    f.Hop(Action::Up);
    f.Hop(Action::Right);
    f.Seconds(1.6f);
    ASSERT_EQ(f.gm().curLevelNum, 1);
    EXPECT_FLOAT_EQ((*f.gm().playerData.levelInfo)[0].percent, 75.5f) << "the best is kept";
    // The colour follows the best percent, not this win's: 75.5 is above 75 and gives silver,
    // where 50 would give bronze.
    EXPECT_EQ(Medal(f, 0), 1);
    EXPECT_TRUE(Unlocked(f, 1));
    // Starting from the saved file also proves that the win wrote the kept percent.
    GameFixture restarted({half, QuickWin()}, {.progress = *f.ReadProgress()});
    restarted.Boot();
    EXPECT_EQ(Medal(restarted, 0), 0);
}

TEST(LevelSelect, APerfectWinShowsGoldAndThePlusBothAfterTheWinAndAfterARestart) {
    GameFixture f(FiveLevels());
    f.StartPlay();
    f.Hop(Action::Right);
    f.Hop(Action::Right);
    f.Seconds(1.6f);
    EXPECT_EQ(Medal(f, 0), 2);
    EXPECT_TRUE(Plus(f, 0));
    GameFixture restarted(FiveLevels(), {.progress = *f.ReadProgress()});
    restarted.Boot();
    EXPECT_EQ(Medal(restarted, 0), 2);
    EXPECT_TRUE(Plus(restarted, 0));
    EXPECT_TRUE(Unlocked(restarted, 1));
}

TEST(LevelSelect, AButtonLoadsItsLevelAndTheCurrentLevelsButtonHasTheFocus) {
    PlayerData furthest;
    furthest.coins = 3;
    furthest.currentLevel = 4;
    GameFixture f(FiveLevels(), {.progress = furthest});
    f.Boot();
    f.Frames(31);
    const EventSystem* events = f.game().scene().FindComponent<EventSystem>();
    ASSERT_NE(events, nullptr);
    // The button is unlocked, since level 2 is below the furthest level 4, so only the closed menu
    // can refuse the click.
    EXPECT_FALSE(LevelButton(f, 2).GetComponent<Button>()->Click())
        << "not while the menu is closed";
    f.um().ShowMenu(UiManager::kLevelSelectMenu);
    EXPECT_EQ(events->currentSelected().get(), &LevelButton(f, 4))
        << "the furthest level is current";
    ASSERT_TRUE(LevelButton(f, 2).GetComponent<Button>()->Click());
    EXPECT_EQ(f.gm().curLevelNum, 2);
    EXPECT_EQ(f.gm().levelTMP->text(), "3");
    EXPECT_FALSE(f.um().MenuShowing(UiManager::kLevelSelectMenu)) << "loading closes the menus";
    f.um().ShowMenu(UiManager::kLevelSelectMenu);
    // The focus follows the level last loaded, even though it is below the furthest one.
    EXPECT_EQ(events->currentSelected().get(), &LevelButton(f, 2));
}

}  // namespace
}  // namespace nw::test
