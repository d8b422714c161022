// Eggs in the real game: the start-of-try flash, the order of delivery and its notes, pick-up
// and swap (on foot and in a dash), eggs lost in water and with sinking grass, the end of a try
// once every egg is delivered or lost, and mirror mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BoardKit.h"

namespace nw::test {
namespace {

using enum Action;

// The nest in the middle with an egg at the end of each of four rock arms; the bird starts
// between the upper and the right arm. No grass, so coverage is full from the start.
LevelData FourArms() {
    return BoardLevel({{6, "~ ~ ~ ~ = ~ ~ ~ ~ ~"},
                       {5, "~ ~ ~ ~ = S ~ ~ ~ ~"},
                       {4, "~ ~ = = N = = ~ ~ ~"},
                       {3, "~ ~ ~ ~ = ~ ~ ~ ~ ~"},
                       {2, "~ ~ ~ ~ = ~ ~ ~ ~ ~"}},
                      "egg x=4 y=6\negg x=6 y=4\negg x=4 y=2\negg x=2 y=4\n");
}

void Walk(GameFixture& f, const std::vector<Action>& steps) {
    for (Action step : steps) {
        f.Hop(step);
    }
}

// Fetches each arm's egg in slot order and brings it to the nest.
const std::vector<Action> kSlotsInOrder = {Left, Up,   Down, Down, Right, Right, Left,  Left,
                                           Down, Down, Up,   Up,   Left,  Left,  Right, Right};

TEST(EggFlash, PlaysTheInOrderNoteOfEachEggHalfASecondApartWhileTheTimerRuns) {
    GameFixture f({FourArms()});
    f.Boot();
    f.Frames(31);
    f.gm().StartGame();
    const std::vector<std::string> notes = {Note(f, 0), Note(f, 2), Note(f, 4), Note(f, 6)};
    std::vector<std::string> heard;
    std::vector<int> frames;
    for (int frame = 0; frame < 240; ++frame) {
        for (const std::string& sound : f.Frame().sounds) {
            if (std::find(notes.begin(), notes.end(), sound) != notes.end()) {
                heard.push_back(sound);
                frames.push_back(frame);
            }
        }
    }
    EXPECT_EQ(heard, notes);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // 0.5 s, then one frame, then the end-of-frame wait: 30 to 32 frames at 60 per second.
        EXPECT_GE(frames[i] - frames[i - 1], 30) << "between notes " << i - 1 << " and " << i;
        EXPECT_LE(frames[i] - frames[i - 1], 32) << "between notes " << i - 1 << " and " << i;
    }
    EXPECT_TRUE(f.gm().timing);
    EXPECT_GT(f.gm().timerTime, 0.05f) << "the try timer ran during the flash";
}

TEST(EggFlash, SkipsSlotsWithoutAnEgg) {
    GameFixture f(
        {BoardLevel({{4, "~ S = = N ~ ~ ~ ~ ~"}}, "egg slot=1 x=2 y=4 \negg slot=3 x=3 y=4\n")});
    f.Boot();
    f.Frames(31);
    Recorded sounds(f);
    f.gm().StartGame();
    sounds.Seconds(3.0f);
    EXPECT_EQ(sounds.Among(OrderSounds(f)), (std::vector<std::string>{Note(f, 2), Note(f, 6)}));
    EXPECT_EQ(f.em().eggsInLevel, 2);
    EXPECT_FALSE(EggIcon(f, 0).enabled()) << "an empty slot shows no icon";
    EXPECT_TRUE(EggIcon(f, 1).enabled());
}

TEST(EggOrder, SlotsDeliveredInTurnPlayTheWholeOctave) {
    GameFixture f({FourArms()});
    f.StartPlay();
    WaitOutEggFlash(f);
    Recorded sounds(f);
    sounds.Walk(kSlotsInOrder);
    std::vector<std::string> octave;
    for (int n = 0; n < 8; ++n) {
        octave.push_back(Note(f, n));
    }
    EXPECT_EQ(sounds.Among(OrderSounds(f)), octave);
    EXPECT_EQ(f.em().collectedInOrder, 4);
    EXPECT_EQ(f.em().collectedEggCount, 4);
    EXPECT_TRUE(f.em().savedInOrder);
}

TEST(EggOrder, AnEggDeliveredOutOfTurnBreaksTheOrderForTheRestOfTheTry) {
    GameFixture f({FourArms()});
    f.StartPlay();
    WaitOutEggFlash(f);
    Recorded sounds(f);
    // Slot 1 (right arm) first, then slot 0 (upper arm).
    sounds.Walk({Down, Right, Left, Left, Up, Up, Down, Down});
    const std::string pickup = f.gm().pickup.name();
    EXPECT_EQ(sounds.Among(OrderSounds(f)),
              (std::vector<std::string>{pickup, pickup, pickup, pickup}));
    EXPECT_EQ(f.em().collectedEggCount, 2);
    EXPECT_EQ(f.em().collectedInOrder, 0);
    EXPECT_FALSE(f.em().savedInOrder);
}

// Start, a grass tile, rock, rock, the nest; slot 2 on the grass, slot 0 on the rock after it.
LevelData SwapPath() {
    return BoardLevel({{4, "~ S \" = = N ~ ~ ~ ~"}}, "egg slot=0 x=3 y=4\negg slot=2 x=2 y=4\n");
}

TEST(EggSwap, LeavesTheCarriedEggHiddenOnTheTileJustLeftAndTakesThatTilesSeed) {
    GameFixture f({SwapPath()});
    f.StartPlay();
    WaitOutEggFlash(f);
    Recorded sounds(f);
    sounds.Hop(Right);  // onto the grass: slot 2, out of turn
    ASSERT_TRUE(f.pc().hasEgg);
    EXPECT_EQ(f.em().heldEggID, 2);
    EXPECT_FALSE(EggObject(f, 2).activeSelf()) << "a carried egg is off the board";
    sounds.Hop(Right);  // onto slot 0: swap
    EXPECT_EQ(f.em().heldEggID, 0);
    EXPECT_FALSE(EggObject(f, 0).activeSelf());
    GameObject& dropped = EggObject(f, 2);
    EXPECT_TRUE(dropped.activeSelf());
    EXPECT_EQ(f.em().droppedEgg.get(), &dropped);
    EXPECT_EQ(Egg(f, 2).x, 2);
    EXPECT_EQ(Egg(f, 2).y, 4);
    EXPECT_EQ(dropped.localPosition(), CellPosition(2, 4));
    EXPECT_EQ(dropped.localScale(), glm::vec3(0.0f)) << "hidden until the toss places it";
    EXPECT_FALSE(Grass(f, 2, 4).hasSeed);
    EXPECT_FALSE(Grass(f, 2, 4).seedReady);
    EXPECT_EQ(f.pc().playerEggRenderer->material(), f.em().eggMaterials[0]);
    EXPECT_EQ(f.em().eggRenderer[2]->material(), f.em().eggMaterials[2]);

    sounds.Seconds(0.4f);
    EXPECT_EQ(dropped.localScale(), glm::vec3(1.0f)) << "the toss animation placed it";
    EXPECT_EQ(sounds.Among(OrderSounds(f)),
              (std::vector<std::string>{f.gm().pickup.name(), Note(f, 0)}))
        << "the out-of-turn pick-up breaks nothing: taking slot 0 plays the first note";
}

TEST(EggSwap, AfterPickingUpOutOfTurnTheOrderStillHolds) {
    GameFixture f({SwapPath()});
    f.StartPlay();
    WaitOutEggFlash(f);
    Walk(f, {Right, Right, Right, Right});  // slot 2, swap for slot 0, to the nest
    EXPECT_EQ(f.em().collectedEggCount, 1);
    EXPECT_EQ(f.em().collectedInOrder, 1);
    EXPECT_TRUE(f.em().savedInOrder);
}

TEST(EggLoss, AnEggOnGrassIsLostWhenTheGrassFinishesSinking) {
    GameFixture f({SwapPath()});
    f.StartPlay();
    WaitOutEggFlash(f);
    Walk(f, {Right, Right, Right});  // slot 2 left on the grass, which sinks 2 s after the visit
    ASSERT_FALSE(Egg(f, 2).isLost);
    for (int i = 0; i < 180 && !Grass(f, 2, 4).tileSunk; ++i) {
        f.Frame();
    }
    ASSERT_TRUE(Grass(f, 2, 4).tileSunk);
    EXPECT_TRUE(Egg(f, 2).isLost);
    EXPECT_EQ(f.em().eggsLost, 1);
    EXPECT_EQ(EggIcon(f, 2).sprite(), f.em().uiEggSprites[1]);
    EXPECT_TRUE(EggObject(f, 2).activeSelf()) << "a lost egg stays to play its splash";
    f.Seconds(0.2f);  // past the icon's pop
    EXPECT_FLOAT_EQ(EggIcon(f, 2).gameObject().localScale().x, 1.0f)
        << "a lost egg's icon is full size";
}

TEST(EggLoss, SunkGrassUnderAFallenLogStillDrownsAnEggLyingThere) {
    // Visit the grass at (3, 4), take slot 0 on the way round, fell the log at (2, 4) over the
    // grass, walk in along the log and swap slot 0 for slot 1 beyond it: slot 0 lies on the
    // grass under the log when it sinks.
    GameFixture f({BoardLevel({{4, "~ = 1 \" = ~ ~ ~ ~ ~"}, {3, "~ = = S ~ ~ ~ ~ ~ ~"}},
                              "egg x=2 y=3\negg x=4 y=4\n")});
    f.StartPlay();
    f.pc().seeds = 1;
    Walk(f, {Up, Down, Left, Left, Up});
    ASSERT_EQ(f.em().heldEggID, 0);
    f.Press(Right);  // the log falls over the grass
    ASSERT_EQ(f.Tag(3, 4), "LogX");
    f.Seconds(0.55f);
    Walk(f, {Right, Right, Right});
    ASSERT_EQ(f.em().heldEggID, 1);
    ASSERT_EQ(Egg(f, 0).x, 3);
    TileBehaviour& grass = Grass(f, 3, 4);
    ASSERT_FALSE(grass.tileSunk) << "the walk took too long for this test";
    for (int i = 0; i < 120 && !grass.tileSunk; ++i) {
        f.Frame();
    }
    ASSERT_TRUE(grass.tileSunk);
    EXPECT_EQ(f.Tag(3, 4), "LogX");
    EXPECT_TRUE(Egg(f, 0).isLost);
}

// Start, rock, rock, water, rock, the nest: a dash over the water lands on the rock beyond.
LevelData DashPath(std::string_view eggs) {
    return BoardLevel({{4, "~ S = = ~ = N ~ ~ ~"}}, eggs);
}

TEST(EggSwap, ADashThatLandsOnAnEggDropsTheCarriedOneInTheWaterJumpedOver) {
    GameFixture f({DashPath("egg slot=0 x=2 y=4\negg slot=1 x=5 y=4\n")});
    f.StartPlay();
    f.pc().seeds = 1;
    Walk(f, {Right, Right});  // slot 0 picked up
    ASSERT_EQ(f.em().heldEggID, 0);
    f.Hop(Right);  // the dash over (4, 4)
    ASSERT_EQ(f.pc().x, 5);
    EXPECT_EQ(f.em().heldEggID, 1);
    EXPECT_EQ(Egg(f, 0).x, 4) << "dropped on the tile jumped over";
    EXPECT_FALSE(Egg(f, 0).isLost);
    f.Seconds(0.7f);
    EXPECT_TRUE(Egg(f, 0).isLost) << "the splash check after the dash finds it in the water";
    EXPECT_EQ(f.em().eggsLost, 1);
}

TEST(EggSwap, TheScanGoesOnAfterAMatchSoAHigherSlotDroppedMidDashIsTakenBack) {
    // Slot 0 lies in the water the dash jumps over; the bird carries slot 1 into the dash.
    GameFixture f({DashPath("egg slot=0 x=4 y=4\negg slot=1 x=2 y=4\n")});
    f.StartPlay();
    WaitOutEggFlash(f);
    f.pc().seeds = 1;
    Walk(f, {Right, Right});
    ASSERT_EQ(f.em().heldEggID, 1);
    Recorded sounds(f);
    sounds.Hop(Right);
    // Taken slot 0 (in turn: the first note), dropped slot 1 on the very tile, met it again in
    // the same scan and swapped back (out of turn: the pick-up sound).
    EXPECT_EQ(sounds.Among(OrderSounds(f)),
              (std::vector<std::string>{Note(f, 0), f.gm().pickup.name()}));
    EXPECT_EQ(f.em().heldEggID, 1);
    EXPECT_TRUE(f.pc().hasEgg);
    EXPECT_FALSE(EggObject(f, 1).activeSelf());
    EXPECT_TRUE(EggObject(f, 0).activeSelf());
    EXPECT_EQ(Egg(f, 0).x, 4);
    sounds.Seconds(0.7f);
    EXPECT_TRUE(Egg(f, 0).isLost);
    EXPECT_FALSE(Egg(f, 1).isLost);
}

TEST(EggEnd, TwoDeliveredAndTwoLostEndTheTryAsAFailure) {
    // Slots 0 and 1 by the nest, slots 2 and 3 in open water; the grass tile's sinking runs the
    // splash check that loses the two in the water.
    GameFixture f({BoardLevel({{5, "~ ~ ~ = ~ ~ ~ ~ ~ ~"}, {4, "~ S \" = N ~ ~ ~ ~ ~"}},
                              "egg x=3 y=4\negg x=3 y=5\negg x=8 y=8\negg x=8 y=1\n")});
    f.StartPlay();
    const int coins = f.gm().Coins();
    Walk(f, {Right, Right, Right, Left, Up, Down, Right});
    ASSERT_EQ(f.em().collectedEggCount, 2);
    ASSERT_TRUE(f.gm().playing) << "two eggs still lie in the water";
    for (int i = 0; i < 180 && f.em().eggsLost < 2; ++i) {
        f.Frame();
    }
    EXPECT_EQ(f.em().eggsLost, 2);
    EXPECT_FALSE(f.gm().playing);
    EXPECT_FALSE(f.gm().timing);
    EXPECT_EQ(f.gm().statusTMP->text(), "Try Again!");
    f.Seconds(1.6f);
    EXPECT_EQ(f.gm().Coins(), coins - 1) << "a failed try costs a coin";
    EXPECT_EQ(f.em().eggsLost, 0) << "and a new try has begun";
    EXPECT_FALSE(Egg(f, 2).isLost);
}

TEST(EggReset, EveryTryPutsTheLevelsEggsBackAndEmptySlotsStayEmpty) {
    GameFixture f({SwapPath()});
    f.StartPlay();
    Walk(f, {Right, Right});
    ResetTry(f);
    EXPECT_EQ(f.em().eggsInLevel, 2);
    EXPECT_EQ(f.em().eggOctIndex, 0);
    for (int slot : {0, 2}) {
        EXPECT_TRUE(EggObject(f, slot).activeSelf()) << slot;
        EXPECT_FALSE(Egg(f, slot).isLost) << slot;
        EXPECT_FALSE(Egg(f, slot).isCollected) << slot;
        EXPECT_EQ(EggObject(f, slot).localScale(), glm::vec3(1.0f)) << slot;
        EXPECT_EQ(f.em().eggRenderer[static_cast<std::size_t>(slot)]->material(),
                  f.em().eggMaterials[static_cast<std::size_t>(slot)])
            << "the slot's own colour comes back after a swap";
        EXPECT_FLOAT_EQ(EggIcon(f, slot).gameObject().localScale().x, 0.6f) << slot;
    }
    EXPECT_EQ(EggObject(f, 0).localPosition(), CellPosition(3, 4));
    EXPECT_EQ(EggObject(f, 2).localPosition(), CellPosition(2, 4));
    EXPECT_FALSE(EggObject(f, 1).activeSelf());
    EXPECT_FALSE(EggObject(f, 3).activeSelf());
}

TEST(EggMirror, AnEggRecordedOnColumnTwoLiesOnColumnSeven) {
    PlayerData progress;
    progress.coins = 3;
    progress.flipX = true;
    GameOptions options;
    options.progress = progress;
    GameFixture f({BoardLevel({{4, "~ S = = N ~ ~ ~ ~ ~"}}, "egg x=2 y=4\n")}, options);
    f.Boot();
    EXPECT_EQ(Egg(f, 0).x, 7);
    EXPECT_EQ(Egg(f, 0).y, 4);
    EXPECT_EQ(EggObject(f, 0).localPosition(), CellPosition(7, 4));
}

TEST(EggLookup, AnEggUnderALogOrBoulderIsFoundOnlyWhileInPlay) {
    GameFixture f({SwapPath()});
    f.StartPlay();
    EXPECT_EQ(f.em().EggLogCollisionCheck(3, 4), 0);
    EXPECT_EQ(f.em().EggLogCollisionCheck(2, 4), 2);
    EXPECT_EQ(f.em().EggLogCollisionCheck(4, 4), EggManager::kNoEgg);
    f.Hop(Right);  // slot 2 carried
    EXPECT_EQ(f.em().EggLogCollisionCheck(2, 4), EggManager::kNoEgg);
}

}  // namespace
}  // namespace nw::test
