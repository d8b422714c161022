// How tries end: wins and the move through the catalogue, the wrap after the last level,
// and the try timer with its countdown and time-out.

#include <gtest/gtest.h>

#include "game/BoardKit.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Slider.h"

namespace nw::test {
namespace {

// Start, one grass tuft, the nest; the egg on the tuft. Right, right: a perfect win.
LevelData QuickWin() {
    return BoardLevel({{4, "~ S \" N ~ ~ ~ ~ ~ ~"}}, "egg x=2 y=4");
}
// Two tufts above and below the rock: Right, Down, Up, Right visits one of them, a 50 % win.
LevelData HalfWin() {
    return BoardLevel(
        {{5, "~ ~ \" ~ ~ ~ ~ ~ ~ ~"}, {4, "~ S = N ~ ~ ~ ~ ~ ~"}, {3, "~ ~ \" ~ ~ ~ ~ ~ ~ ~"}},
        "egg x=2 y=4");
}

void WinQuickly(GameFixture& f) {
    f.Hop(Action::Right);
    f.Hop(Action::Right);
}

TEST(Win, SavesTheRecordUnlocksTheNextLevelAndLoadsIt) {
    GameFixture f({QuickWin(), QuickWin(), QuickWin()});
    f.StartPlay();
    WinQuickly(f);
    EXPECT_EQ(f.gm().statusTMP->text(), "Perfect! :)");
    EXPECT_FALSE(f.gm().playing);
    f.Seconds(1.6f);
    EXPECT_EQ(f.gm().curLevelNum, 1);
    EXPECT_EQ(f.gm().levelTMP->text(), "2");
    const auto saved = f.ReadProgress();
    ASSERT_TRUE(saved);
    EXPECT_TRUE((*saved->levelInfo)[0].done);
    EXPECT_TRUE((*saved->levelInfo)[0].plus);
    EXPECT_FLOAT_EQ((*saved->levelInfo)[0].percent, 100.0f);
    EXPECT_EQ(saved->currentLevel, 1);
    EXPECT_EQ(saved->coins, 3) << "a win costs nothing";
    const GameObject& panel = *f.gm().levelButtonHandle;
    EXPECT_TRUE(panel.child(6 + 1).GetComponent<Button>()->interactable());
    EXPECT_FALSE(panel.child(6 + 2).GetComponent<Button>()->interactable());
}

TEST(Win, KeepsTheBestCoverageAndAReplayDoesNotLowerTheFurthestLevel) {
    PlayerData earlier;
    earlier.coins = 3;
    earlier.currentLevel = 1;
    (*earlier.levelInfo)[0] = {true, 1, 90.0f, false, 0.0f};
    GameFixture f({HalfWin(), QuickWin()}, {.progress = earlier});
    f.StartPlay();
    ASSERT_EQ(f.gm().curLevelNum, 1);
    f.um().LoadLevelNumber(0);  // replay the first level
    f.Seconds(1.2f);
    f.Hop(Action::Right);  // the rock, with the egg
    f.Hop(Action::Down);   // one of the two tufts
    f.Hop(Action::Up);
    f.Hop(Action::Right);  // the nest
    EXPECT_EQ(f.gm().statusTMP->text(), "Well Done! :)");
    f.Seconds(1.6f);
    const auto saved = f.ReadProgress();
    EXPECT_FLOAT_EQ((*saved->levelInfo)[0].percent, 90.0f) << "the best stays";
    EXPECT_EQ(saved->currentLevel, 1);
    EXPECT_EQ(f.gm().curLevelNum, 1);
}

TEST(Wrap, WinningTheLastLevelForTheFirstTimeCrownsMirrorsAndShowsMenuFour) {
    GameFixture f({QuickWin(), QuickWin()});
    f.StartPlay();
    WinQuickly(f);
    f.Seconds(1.6f);
    f.Seconds(1.5f);
    WinQuickly(f);
    f.Seconds(1.6f);
    EXPECT_EQ(f.gm().curLevelNum, 0);
    EXPECT_TRUE(f.gm().playerData.gameCompleted);
    EXPECT_TRUE(f.gm().playerData.flipX);
    EXPECT_TRUE(f.gm().infiniteSeeds) << "the crown";
    EXPECT_TRUE(f.gm().uiCrownImage->enabled());
    EXPECT_EQ(f.pc().seeds, 0) << "then the completion empties the pouch";
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kCompletedMenu));
    EXPECT_EQ(f.Tag(8, 4), "Start") << "the first level again, mirrored";
    EXPECT_EQ(f.ReadProgress()->currentLevel, 0);
}

// A player without a gamepad takes the crown off with the crown button, from the first
// completion on, not only after the next start-up.
TEST(Wrap, TheCrownButtonComesWithTheFirstCompletion) {
    GameFixture f({QuickWin(), QuickWin()});
    f.StartPlay();
    EXPECT_FALSE(f.scene().xButton().gameObject().activeInHierarchy());
    WinQuickly(f);
    f.Seconds(1.6f);
    f.Seconds(1.5f);
    WinQuickly(f);
    f.Seconds(1.6f);
    ASSERT_TRUE(f.gm().infiniteSeeds) << "the crown";
    f.um().CloseMenus(true);
    f.Seconds(1.0f);
    EXPECT_TRUE(f.scene().xButton().Click());
    EXPECT_FALSE(f.gm().infiniteSeeds) << "the crown button took the crown off";
    EXPECT_FALSE(f.gm().uiCrownImage->enabled());
}

TEST(Wrap, WinningItAgainShowsMenuFiveAndMirrorsBack) {
    PlayerData completed;
    completed.coins = 3;
    completed.gameCompleted = true;
    completed.flipX = true;
    completed.currentLevel = 0;
    GameFixture f({QuickWin()}, {.progress = completed});
    f.StartPlay();
    // Mirrored, the nest lies west; the mirrored camera (index 3) takes DOWN west.
    f.Hop(Action::Down);
    f.Hop(Action::Down);
    f.Seconds(1.6f);
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kCompletedAgainMenu));
    EXPECT_FALSE(f.gm().playerData.flipX);
    EXPECT_FALSE(f.gm().infiniteSeeds) << "no crown toggle the second time";
}

// Winning into a level that cannot be loaded passes over it to the next one that can, with one
// log line; with none after it, the game is finished as after the last level.
TEST(Win, PassesOverALevelThatCannotBeLoaded) {
    const struct {
        const char* name;
        bool goodThird;
        int next;
        bool completed;
    } cases[] = {
        {"a good level after it", true, 2, false},
        {"it is the last", false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameOptions options;
        options.extraFiles = {{"02.dat", Bytes("garbage, not a stored stream")}};
        if (c.goodThird) {
            options.extraFiles.emplace_back("03.dat",
                                            WriteLevel(QuickWin(), settings::kNrbfLibraryName));
        }
        GameFixture f({QuickWin()}, options);
        f.StartPlay();
        WinQuickly(f);
        std::vector<std::string> log;
        for (int i = 0; i < 120; ++i) {  // the win's message, the load, the next try's start
            const FrameRecord& record = f.Frame();
            log.insert(log.end(), record.log.begin(), record.log.end());
        }
        EXPECT_EQ(f.gm().curLevelNum, c.next);
        EXPECT_EQ(f.gm().levelData.fileName,
                  GameFixture::LevelName(static_cast<std::size_t>(c.next)));
        EXPECT_EQ(f.gm().levelTMP->text(), std::to_string(c.next + 1));
        EXPECT_EQ(f.gm().playerData.gameCompleted, c.completed);
        EXPECT_EQ(f.ReadProgress()->currentLevel, c.next);
        EXPECT_EQ(f.pc().x, f.pc().startX) << "the bird is on the start of the new board";
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("'02'"), std::string::npos) << log[0];
        if (!c.completed) {
            EXPECT_TRUE(f.gm().playing);
            EXPECT_TRUE(
                f.gm().levelButtonHandle->child(6 + c.next).GetComponent<Button>()->interactable());
        }
    }
}

// A level chosen while the end of the last try is still showing: that end happens at once, for
// the level it belongs to, and nothing of it reaches the chosen level.
TEST(LevelSelect, ALevelChosenWhileATryEndsKeepsThatEndToItsOwnLevel) {
    // Grass below the start; the egg on the rock between the start and the nest.
    const LevelData level =
        BoardLevel({{4, "~ S = N ~ ~ ~ ~ ~ ~"}, {3, "~ \" ~ ~ ~ ~ ~ ~ ~ ~"}}, "egg x=2 y=4");
    const struct {
        const char* name;
        std::vector<Action> steps;
        bool won;
        int coins;
    } cases[] = {
        {"win", {Action::Down, Action::Up, Action::Right, Action::Right}, true, 3},
        {"failed try", {Action::Right, Action::Right}, false, 2},  // no grass visited
        {"death", {Action::Up}, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f({level, level, level});
        f.StartPlay();
        for (Action step : c.steps) {
            f.Hop(step);
        }
        ASSERT_FALSE(f.gm().playing);
        f.Press(Action::Back);
        f.um().LoadLevelNumber(1);
        f.Seconds(2.5f);
        EXPECT_EQ(f.gm().curLevelNum, 1);
        EXPECT_EQ(f.gm().levelData.fileName, "02");
        EXPECT_EQ(f.gm().triesTMP->text(), "1") << "the chosen level's first try runs on";
        EXPECT_TRUE(f.gm().playing);
        EXPECT_EQ(f.gm().Coins(), c.coins);
        const PlayerData& record = f.gm().playerData;
        EXPECT_EQ((*record.levelInfo)[0].done, c.won);
        EXPECT_FALSE((*record.levelInfo)[1].done);
        EXPECT_EQ(f.ReadProgress()->currentLevel, c.won ? 1 : 0);
    }
}

TEST(Timer, RunsOutAfterThirtySecondsOfGameTimeAndCostsACoin) {
    GameFixture f({QuickWin()});
    f.StartPlay();  // about a second into the try
    f.Seconds(27.5f);
    EXPECT_EQ(f.gm().Coins(), 3);
    f.Seconds(1.6f);
    EXPECT_EQ(f.gm().Coins(), 2);
    // The screen says why before the board goes back for the next try.
    EXPECT_TRUE(f.gm().statusTMP->isActiveAndEnabled());
    EXPECT_EQ(f.gm().statusTMP->text(), "TIME'S UP!");
    EXPECT_FALSE(f.gm().playing);
    EXPECT_EQ(f.gm().tries, 2) << "the next try has not begun";
    f.Seconds(1.6f);
    EXPECT_EQ(f.gm().tries, 3) << "the reset, 1.5 s after the time ran out";
    EXPECT_LT(f.gm().timerTime, 0.1f) << "the next try's timer, from its LetsGo on";
    EXPECT_EQ(f.gm().Coins(), 2) << "one coin for the time-out";
}

// The time running out while the bird hops or the camera turns: the next try starts with the
// bird on its start tile and the camera where a new try puts it.
TEST(Timer, ATimeOutDuringAHopOrATurnStartsTheNextTryAtRest) {
    const struct {
        const char* name;
        bool mirror;
        Action press;
        int startX;
        float yaw;
    } cases[] = {
        {"hop", false, Action::Right, 1, 315.0f},
        {"turn", false, Action::RB, 1, 225.0f},  // outside mirror mode the turn is kept
        {"turn, mirrored", true, Action::RB, 8, 45.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData progress;
        progress.coins = 3;
        progress.flipX = c.mirror;
        GameFixture f({BoardLevel({{4, "~ S = = ~ ~ ~ ~ ~ ~"}})}, {.progress = progress});
        f.StartPlay();
        while (f.gm().timerTime < 1.0f - 3.0f / 1800.0f) {
            f.Frame();
        }
        f.Press(c.press);
        ASSERT_TRUE(f.pc().moving || f.pc().movingParts);
        f.Seconds(0.5f);
        ASSERT_EQ(f.gm().Coins(), 2) << "the time ran out";
        f.Seconds(1.5f);  // "TIME'S UP!", then the reset
        EXPECT_EQ(f.pc().x, c.startX);
        EXPECT_EQ(f.gm().player->localPosition(), CellPosition(c.startX, 4));
        EXPECT_FLOAT_EQ(f.gm().camHandle->localEulerAngles().y, c.yaw);
        EXPECT_FLOAT_EQ(f.pc().camRotation, c.yaw);
        EXPECT_FALSE(f.pc().moving || f.pc().movingParts);
    }
}

// A new try begun in the last moments of the time: the old try's timer ends with it and
// cannot run out in the new one.
TEST(Timer, ATryBegunInTheLastMomentsIsNotTimedOutByTheOldClock) {
    const struct {
        const char* name;
        void (*begin)(GameFixture&);
        int coins;
        bool sameLevel;
    } cases[] = {
        {"restart", [](GameFixture& f) { f.Press(Action::A); }, 2, true},
        {"another level", [](GameFixture& f) { f.um().LoadLevelNumber(1); }, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f({QuickWin(), QuickWin()});
        f.StartPlay();
        while (f.gm().timerTime < 1.0f - 6.0f / 1800.0f) {  // a tenth of a second left
            f.Frame();
        }
        const int tries = f.gm().tries;
        c.begin(f);
        f.Seconds(1.0f);
        EXPECT_EQ(f.gm().Coins(), c.coins);
        EXPECT_EQ(f.gm().tries, c.sameLevel ? tries + 1 : 2) << "one new try, no time-out";
        EXPECT_TRUE(f.gm().playing);
        EXPECT_LT(f.gm().timerTime, 0.1f);
    }
}

TEST(Timer, BeepsThreeTimesFromTwentySevenSecondsASecondApart) {
    GameFixture f({QuickWin()});
    f.StartPlay();
    Recorded r(f);
    std::vector<float> beeps;
    const std::string timer = f.gm().timer.name();
    for (int i = 0; i < 60 * 31; ++i) {
        const float at = f.gm().timerTime * 30.0f;
        f.Frame();
        const auto& sounds = f.game().lastRecord().sounds;
        if (std::count(sounds.begin(), sounds.end(), timer) > 0) {
            beeps.push_back(at);
        }
        if (f.gm().Coins() < 3) {
            break;
        }
    }
    ASSERT_EQ(beeps.size(), 3u);
    EXPECT_NEAR(beeps[0], 27.0f, 0.05f);
    EXPECT_NEAR(beeps[1], 28.0f, 0.05f);
    EXPECT_NEAR(beeps[2], 29.0f, 0.05f);
}

TEST(Timer, AnOpenMenuPausesItAndItsColours) {
    GameFixture f({QuickWin()});
    f.StartPlay();
    f.Seconds(9.0f);
    const float before = f.gm().timerTime;
    const float fill = f.um().timerImage->fillAmount();
    f.Press(Action::Start);
    f.Seconds(5.0f);
    EXPECT_FLOAT_EQ(f.gm().timerTime, before);
    EXPECT_FLOAT_EQ(f.um().timerImage->fillAmount(), fill);
    f.Press(Action::Start);
    f.Seconds(1.0f);
    EXPECT_GT(f.gm().timerTime, before);
}

TEST(Timer, TheNeedleMarksTheBestTimeInWholeDegreesPerSecond) {
    PlayerData best;
    best.coins = 3;
    (*best.levelInfo)[0].bestTime = 12.5f;
    GameFixture f({QuickWin()}, {.progress = best});
    f.StartPlay();
    EXPECT_FLOAT_EQ(f.gm().timerBestTimeNeedle->localEulerAngles().z, -150.0f);
}

TEST(BestTime, IsRecordedForAPerfectTryAtNormalSpeedOnly) {
    {
        GameFixture f({QuickWin(), QuickWin()});
        f.StartPlay();
        WinQuickly(f);
        const float best = (*f.gm().playerData.levelInfo)[0].bestTime;
        EXPECT_GT(best, 0.5f);
        EXPECT_LT(best, 3.0f);
    }
    {
        GameFixture f({QuickWin(), QuickWin()});
        f.StartPlay();
        f.scene().speedSlider().SetValue(12.0f);
        WinQuickly(f);
        EXPECT_TRUE((*f.gm().playerData.levelInfo)[0].plus) << "the plus mark all the same";
        EXPECT_EQ((*f.gm().playerData.levelInfo)[0].bestTime, 0.0f);
    }
}

// A menu opened and closed while a try ends (its message showing, the bird dead, the time up)
// gives the bird no input: no restart that spends a coin or undoes a win, no camera turn.
TEST(Menu, ClosingOneWhileATryEndsLetsNoPlayBack) {
    const struct {
        const char* name;
        void (*end)(GameFixture&);
        int levelAfter;
        int coinsAfter;
    } cases[] = {
        {"a win", WinQuickly, 1, 3},
        {"a death", [](GameFixture& f) { f.Hop(Action::Up); }, 0, 2},
        {"the time up",
         [](GameFixture& f) {
             while (f.gm().timing) {
                 f.Frame();
             }
         },
         0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f({QuickWin(), QuickWin()});
        f.StartPlay();
        c.end(f);
        ASSERT_FALSE(f.gm().playing);
        f.Press(Action::Start);
        f.Press(Action::Start);
        ASSERT_FALSE(f.gm().menuOpen);
        EXPECT_FALSE(f.gm().playing);
        const float yaw = f.pc().camRotation;
        f.Press(Action::RB);
        f.Seconds(0.5f);
        EXPECT_FLOAT_EQ(f.pc().camRotation, yaw);
        f.Press(Action::A);
        f.Seconds(1.6f);
        EXPECT_EQ(f.gm().curLevelNum, c.levelAfter);
        EXPECT_EQ(f.gm().Coins(), c.coinsAfter);
        EXPECT_TRUE(f.gm().playing) << "the next try runs";
    }
}

TEST(Death, TwoLandingsInWaterInQuickSuccessionDieOnceAndCostOneCoin) {
    GameFixture f({QuickWin()});
    f.StartPlay();
    f.Hop(Action::Up);
    ASSERT_TRUE(f.pc().playerDead);
    f.gm().PlayerDead();  // a second drowning in the same try
    f.Seconds(1.6f);
    EXPECT_EQ(f.gm().Coins(), 2);
    EXPECT_FALSE(f.pc().playerDead);
}

}  // namespace
}  // namespace nw::test
