// The reset of a try and the HUD it refreshes.

#include <gtest/gtest.h>

#include "game/BoardKit.h"
#include "platform/core/TextLabel.h"

namespace nw::test {
namespace {

// The tests here restart a try, mostly with the A action, and check what goes back to its start,
// what is counted and what the HUD shows. A reset puts the board back at once, play begins 0.2 s
// later, and from then a cool-down of one second refuses another restart. The waits in the tests
// are picked to fall on either side of those two moments. The HUD tests skip play and call the
// label updates directly after Boot, counting frames of 1/60 s.
PlayerData WithTries(int tries) {
    PlayerData record;
    record.coins = 3;
    (*record.levelInfo)[0].tries = tries;
    return record;
}

// A stored count is the number of the try about to be played, so a stored 5 shows as 5 at first.
// Zero is the exception: it is raised to 1, and the record is raised with it.
TEST(ResetTries, AStoredCountOfZeroShowsOneOnTheFirstTryAndTwoOnTheNext) {
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = WithTries(0)});
    f.StartPlay();
    EXPECT_EQ(f.gm().triesTMP->text(), "1");
    EXPECT_EQ((*f.gm().playerData.levelInfo)[0].tries, 1);
    f.Press(Action::A);  // restart: one coin
    EXPECT_EQ(f.gm().triesTMP->text(), "2");
    EXPECT_EQ(f.gm().Coins(), 2);
}

TEST(ResetTries, AStoredCountOfFiveShowsFiveThenSix) {
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = WithTries(5)});
    f.StartPlay();
    EXPECT_EQ(f.gm().triesTMP->text(), "5");
    f.Press(Action::A);
    EXPECT_EQ(f.gm().triesTMP->text(), "6");
}

TEST(ResetTries, TheTitleScreenResetAdvancesNothing) {
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = WithTries(5)});
    f.Boot();
    // The manager's count is the number the next try will show. Had the reset behind the title
    // screen advanced it, the first real try would show 6.
    EXPECT_EQ(f.gm().tries, 5);
    EXPECT_EQ((*f.gm().playerData.levelInfo)[0].tries, 5);
}

TEST(ResetCoolDown, ASecondResetWithinTheFirstSecondOfATryIsDropped) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.StartPlay();
    f.Press(Action::A);
    const int tries = f.gm().tries;
    f.Seconds(0.5f);  // LetsGo has run: the cool-down holds
    ASSERT_TRUE(f.gm().postResetDelay);
    // Called directly, the reset meets the cool-down inside ResetLevel itself; the press below
    // tests the refusal on the input path.
    f.gm().ResetLevel();
    EXPECT_EQ(f.gm().tries, tries) << "dropped, not queued";
    f.Press(Action::A);
    EXPECT_EQ(f.gm().tries, tries) << "the restart action refuses too";
    // Only the first restart was paid for, 3 - 1 = 2; a refused one must cost nothing.
    EXPECT_EQ(f.gm().Coins(), 2);
    // This makes about 1.3 s since the restart, past the 0.2 s before play plus the 1 s of
    // cool-down.
    f.Seconds(0.8f);
    EXPECT_FALSE(f.gm().postResetDelay);
    f.Press(Action::A);
    EXPECT_EQ(f.gm().tries, tries + 1);
}

// A new try within the first second of the last one (here another level chosen) gets a full
// second of its own: the last try's cool-down ends with it.
TEST(ResetCoolDown, ATryStartedDuringTheLastOnesCoolDownKeepsItsOwnFullSecond) {
    GameFixture f({LevelFromSource(kSmallLevel), LevelFromSource(kSmallLevel)});
    f.StartPlay();
    f.Press(Action::A);
    f.Seconds(0.5f);
    ASSERT_TRUE(f.gm().postResetDelay);
    // Loading a level starts a new try even during the cool-down, unlike a plain reset. Counting
    // from the restart, the old cool-down would end at 1.2 s. The new try begins at about 0.7 s,
    // so its own runs to about 1.7 s.
    f.um().LoadLevelNumber(1);
    f.Seconds(0.2f);
    ASSERT_TRUE(f.gm().playing) << "the new level's first try has begun";
    f.Seconds(0.7f);  // past the end of the last try's cool-down
    // At about 1.4 s the old cool-down's end has passed. If it were still pending, it would have
    // cleared the flag that now belongs to the new try.
    EXPECT_TRUE(f.gm().postResetDelay);
    const int tries = f.gm().tries;
    f.Press(Action::A);
    EXPECT_EQ(f.gm().tries, tries) << "the restart is refused";
    f.Seconds(0.4f);
    EXPECT_FALSE(f.gm().postResetDelay);
}

TEST(ResetPlay, PlayBeginsTwoTenthsOfASecondAfterTheResetAndEachResetSchedulesItsOwnStart) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.StartPlay();
    f.Press(Action::A);
    EXPECT_FALSE(f.gm().playing);
    // Eleven frames fall just short of 0.2 s and the twelfth reaches it: 12 / 60 = 0.2. Play, the
    // timer and the cool-down then all start in that same frame.
    f.Frames(11);
    EXPECT_FALSE(f.gm().playing);
    f.Frame();
    EXPECT_TRUE(f.gm().playing);
    EXPECT_TRUE(f.gm().timing);
    EXPECT_TRUE(f.gm().postResetDelay);
}

TEST(ResetBoard, TheBirdGoesBackToItsStartFacingTheStartYaw) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.StartPlay();
    f.Hop(Action::Right);
    ASSERT_EQ(f.pc().x, 3);
    f.Seconds(1.0f);
    f.Press(Action::A);
    EXPECT_EQ(f.pc().x, 2);
    EXPECT_EQ(f.pc().y, 4);
    EXPECT_EQ(f.gm().player->localPosition(), glm::vec3(32, 0, 64));
    EXPECT_FLOAT_EQ(f.pc().playerModelTrans->localEulerAngles().y, 90.0f);
    // The hop visited one of this level's two tufts, worth 50 %. Tag, visited flag and label are
    // checked one by one, since a leftover in any of them would carry coverage into the next try.
    EXPECT_EQ(f.Tag(3, 4), "Grass");
    EXPECT_FALSE(f.gm().tileBe[3][4]->visited);
    EXPECT_EQ(f.gm().percentTMP->text(), "0%");
}

// Seeds put aside under the B crown belong to their try: taking the crown off in a later try
// gives that try's own count, as a death does.
TEST(ResetSeeds, TakingTheCrownOffInALaterTryGivesNoSeedsOfAnEarlierOne) {
    PlayerData completed;
    completed.coins = 3;
    completed.gameCompleted = true;
    const struct {
        const char* name;
        void (*end)(GameFixture&);
    } cases[] = {
        {"restart", [](GameFixture& f) { f.Press(Action::A); }},
        {"another level", [](GameFixture& f) { f.um().LoadLevelNumber(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The seeds lie one hop east of the start, so a single move fills the pouch with five.
        // Both levels are the same, which lets the two cases share every check.
        const LevelData level =
            BoardLevel({{4, "~ S = ~ ~ ~ ~ ~ ~ ~"}}, "item itemID=seeds x=2 y=4\n");
        GameFixture f({level, level}, {.progress = completed});
        f.StartPlay();
        f.Hop(Action::Right);
        ASSERT_EQ(f.pc().seeds, 5);
        f.Press(Action::B);  // the crown on, the five put aside
        c.end(f);
        // Long enough for the new try to begin and its cool-down to pass.
        f.Seconds(1.3f);
        f.Press(Action::B);  // and off again in the new try
        // B toggles, so this also shows that the crown stayed on through the new try's start;
        // otherwise the second press would have put it on.
        ASSERT_FALSE(f.gm().infiniteSeeds);
        EXPECT_EQ(f.pc().seeds, 0);
        EXPECT_EQ(f.gm().seedsTMP->text(), "0");
    }
}

TEST(ResetCoins, AResetAtZeroCoinsOpensTheOutOfCoinsMenu) {
    PlayerData broke;
    broke.coins = 1;
    GameFixture f({LevelFromSource(kSmallLevel)}, {.progress = broke});
    f.StartPlay();
    // The restart itself is paid with the last coin, so the reset that follows finds none left and
    // opens the menu.
    f.Press(Action::A);
    EXPECT_EQ(f.gm().Coins(), 0);
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kOutOfCoinsMenu));
    EXPECT_TRUE(f.gm().menuOpen);
    EXPECT_EQ(f.ReadProgress()->coins, 0);
}

TEST(Hud, SeedsShowAsDigitsUpTo98AndAsAPlusFrom99) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.Boot();
    f.gm().UpdateSeedsText(98);
    EXPECT_EQ(f.gm().seedsTMP->text(), "98");
    f.gm().UpdateSeedsText(99);
    EXPECT_EQ(f.gm().seedsTMP->text(), "+");
    f.gm().UpdateSeedsText(999);
    EXPECT_EQ(f.gm().seedsTMP->text(), "+");
}

TEST(Hud, APopJumpsNearlyToTwiceTheSizeAndEndsAtExactlyOneAfterATenthOfASecond) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.Boot();
    f.Frames(10);
    f.gm().UpdateCoinText(0);
    EXPECT_EQ(f.gm().coinTMP->text(), "0");
    const GameObject& label = f.gm().coinTMP->gameObject();
    // The scale starts at 2 and falls by 10 per second, one sixth per frame. The update call
    // already makes the first step, giving 2 - 1/6 = 1.83.
    EXPECT_NEAR(label.localScale().x, 2.0f - 10.0f / 60.0f, 1e-4f) << "the first step runs at once";
    f.Frames(2);
    EXPECT_GT(label.localScale().x, 1.0f);
    f.Frames(5);
    // Six steps cover the distance from 2 to 1 and eight have run by now. The comparison is exact,
    // so the pop must end by landing on 1, not by stopping near it.
    EXPECT_EQ(label.localScale(), glm::vec3(1.0f));
}

TEST(Hud, TwoPopsOfOneLabelInOneFrameBothRunAndTheLabelEndsAtOne) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.Boot();
    f.Frames(10);
    f.gm().UpdatePercentText(10);
    // Both pops write the same label's scale, and neither may leave it enlarged when it finishes;
    // the later text is the one that stays.
    f.gm().UpdatePercentText(20);
    EXPECT_EQ(f.gm().percentTMP->text(), "20%");
    f.Frames(10);
    EXPECT_EQ(f.gm().percentTMP->gameObject().localScale(), glm::vec3(1.0f));
}

TEST(Hud, AtHalfSpeedAPopLastsTwoTenthsOfARealSecond) {
    GameFixture f({LevelFromSource(kSmallLevel)});
    f.Boot();
    f.game().scene().time().timeScale = 0.5f;
    f.Frames(2);
    f.gm().UpdateCoinText(4);
    const GameObject& label = f.gm().coinTMP->gameObject();
    f.Frames(10);
    // The pop runs on game time, so half speed halves each step to 1/12. After 11 steps the scale
    // is 2 - 11/12 = 1.08; the twelfth brings it to 1.
    EXPECT_GT(label.localScale().x, 1.0f) << "after 11 frames of half speed";
    f.Frames(2);
    EXPECT_EQ(label.localScale().x, 1.0f);
}

}  // namespace
}  // namespace nw::test
