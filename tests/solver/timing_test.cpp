// The frame counts the solver's model rests on, measured on the real game: each GameTiming
// value is what the game shows, not what the clips' seconds suggest.

#include <gtest/gtest.h>

#include <string>

#include "GameTiming.h"
#include "SolverKit.h"

namespace nw::test {
namespace {

using solve::GameTiming;

// Every run starts from these two lines. Each script line is a frame number, a verb and its
// arguments, and ends in a newline, so the tests append their presses directly, in rising frame
// order.
const std::string kIntoPlay = "0 call LoadLevelNumber 0\n40 call StartGame\n";

// Row 4 of a board, from x = 0: water, the start at x = 2, then `rest` from x = 3.
std::string RowFour(const std::string& rest, const std::string& extra = {}) {
    // `rest` has to give seven symbols, for x = 3 to 9, to fill the ten-tile row.
    return BoardSource({{4, "~ ~ S " + rest}}, extra);
}

std::string Press(std::int64_t frame, const std::string& action) {
    return std::to_string(frame) + " press " + action + "\n";
}

// The first frame in [from, last] at whose end `seen` holds, or -1.
std::int64_t FirstFrame(PlayedGame& game, const std::string& script, std::int64_t from,
                        std::int64_t last, const std::function<bool()>& seen) {
    // Only the first match is kept, but the game still runs on to `last`, so a caller can read its
    // final state afterwards. `from` matters wherever the condition also holds earlier: a bird
    // that has not hopped yet is not moving either.
    std::int64_t found = -1;
    game.Run(script, last, [&](std::int64_t frame) {
        if (found < 0 && frame >= from && seen()) {
            found = frame;
        }
    });
    return found;
}

TEST(Timing, TheFirstPressIsTakenInFrame53AfterStartGameInFrame40) {
    const ScratchFolder folder;
    WriteLevelFile(folder, RowFour("= = ~ ~ ~ ~ ~"));
    // Two runs that differ by one frame pin the value from both sides: a press at first - 1 leaves
    // the bird at x = 2, a press at `first` brings it to x = 3.
    const int first = GameTiming::kFirstPressFrame;
    PlayedGame early(folder);
    early.Run(kIntoPlay + Press(first - 1, "RIGHT"), first + 10);
    EXPECT_EQ(early.pc().x, 2) << "a press before play starts is not taken";
    PlayedGame onTime(folder);
    onTime.Run(kIntoPlay + Press(first, "RIGHT"), first + 10);
    EXPECT_EQ(onTime.pc().x, 3);
}

TEST(Timing, AHopLandsFiveFramesAfterItsPressAndTheNextPressIsTakenAFrameLater) {
    const ScratchFolder folder;
    // Rocks at x = 3, 4 and 5 keep the bird on land, so only the timing decides where it ends up.
    WriteLevelFile(folder, RowFour("= = = ~ ~ ~ ~"));
    const int p = GameTiming::kFirstPressFrame;
    PlayedGame hop(folder);
    const std::int64_t landed =
        FirstFrame(hop, kIntoPlay + Press(p, "RIGHT"), p, p + 20, [&] { return !hop.pc().moving; });
    EXPECT_EQ(landed, p + GameTiming::kLandingAfterPress);

    // With a landing five frames after the press, `next` is p + 6.
    const int next = p + GameTiming::kLandingAfterPress + 1;
    // The early press falls in the landing frame itself. The run goes on well past it, so a press
    // that was merely stored would still show up as x = 4.
    PlayedGame tooSoon(folder);
    tooSoon.Run(kIntoPlay + Press(p, "RIGHT") + Press(next - 1, "RIGHT"), next + 20);
    EXPECT_EQ(tooSoon.pc().x, 3);
    PlayedGame atOnce(folder);
    atOnce.Run(kIntoPlay + Press(p, "RIGHT") + Press(next, "RIGHT"), next + 20);
    EXPECT_EQ(atOnce.pc().x, 4);
}

TEST(Timing, ADashTakesAsLongAsAHop) {
    const ScratchFolder folder;
    // Rock at x = 3 with the seeds on it, water at x = 4, rock at x = 5: the first hop reaches the
    // seeds and the second press crosses the water.
    WriteLevelFile(folder, RowFour("= ~ = ~ ~ ~ ~", "item itemID=seeds x=3 y=4"));
    const int p = GameTiming::kFirstPressFrame + GameTiming::kLandingAfterPress + 1;
    PlayedGame dash(folder);
    // The search starts at the second press, because the bird is already still one frame earlier,
    // when its first hop lands.
    const std::int64_t landed = FirstFrame(
        dash, kIntoPlay + Press(GameTiming::kFirstPressFrame, "RIGHT") + Press(p, "RIGHT"), p,
        p + 20, [&] { return !dash.pc().moving; });
    EXPECT_EQ(landed, p + GameTiming::kLandingAfterPress);
    EXPECT_EQ(dash.pc().x, 5);
    EXPECT_FALSE(dash.pc().playerDead);
}

TEST(Timing, GrassSinksInThe121stFrameAfterTheLandingAndAPressInThatFrameStillEscapes) {
    const ScratchFolder folder;
    // Grass at x = 3 with a rock at x = 4 to escape to.
    WriteLevelFile(folder, RowFour("\" = ~ ~ ~ ~ ~"));
    const int p = GameTiming::kFirstPressFrame;
    const int landing = p + GameTiming::kLandingAfterPress;
    const int sinks = landing + GameTiming::kGrassSinksAfterLanding;
    PlayedGame watched(folder);
    // The bird leaves one frame after landing and the tile still sinks on time, so the count runs
    // from the landing, not from how long the bird stays.
    EXPECT_EQ(FirstFrame(watched, kIntoPlay + Press(p, "RIGHT") + Press(landing + 1, "RIGHT"), p,
                         sinks + 10, [&] { return watched.Tag(3, 4) == "Water"; }),
              sinks);

    // Here the bird waits on the grass. A press in the sinking frame still gets it off, and one
    // frame later it is dead.
    PlayedGame last(folder);
    last.Run(kIntoPlay + Press(p, "RIGHT") + Press(sinks, "RIGHT"), sinks + 20);
    EXPECT_FALSE(last.pc().playerDead);
    PlayedGame late(folder);
    late.Run(kIntoPlay + Press(p, "RIGHT") + Press(sinks + 1, "RIGHT"), sinks + 20);
    EXPECT_TRUE(late.pc().playerDead);
}

TEST(Timing, APadIsUnderFromFrame30To90AfterALandingAndDipsAgainAfterThat) {
    const ScratchFolder folder;
    WriteLevelFile(folder, RowFour("o = ~ ~ ~ ~ ~"));
    const int p = GameTiming::kFirstPressFrame;
    const int landing = p + GameTiming::kLandingAfterPress;
    const int under = landing + GameTiming::kPadUnderAfterLanding;
    const int up = landing + GameTiming::kPadUpAfterLanding;
    // Leaving right after the landing keeps the bird alive while the pad goes through its whole
    // dip.
    const std::string away = kIntoPlay + Press(p, "RIGHT") + Press(landing + 1, "RIGHT");
    PlayedGame down(folder);
    EXPECT_EQ(FirstFrame(down, away, p, up, [&] { return down.Tag(3, 4) == "Water"; }), under);
    PlayedGame back(folder);
    // The tile is tagged Pad before the dip too, so the search for its return must start at
    // `under`; from `p` it would match at once.
    EXPECT_EQ(FirstFrame(back, away, under, up + 10, [&] { return back.Tag(3, 4) == "Pad"; }), up);

    PlayedGame last(folder);
    last.Run(kIntoPlay + Press(p, "RIGHT") + Press(under, "RIGHT"), under + 20);
    EXPECT_FALSE(last.pc().playerDead);
    PlayedGame late(folder);
    late.Run(kIntoPlay + Press(p, "RIGHT") + Press(under + 1, "RIGHT"), under + 20);
    EXPECT_TRUE(late.pc().playerDead);

    // Back onto it as soon as it is up: a fresh dip, with the same timing.
    const int again = up + 1;
    // The LEFT press at `again` takes the bird from the rock at x = 4 back to the pad at x = 3.
    // The next one, a frame after it lands, moves it on to the start tile before the pad goes
    // under.
    const int relanding = again + GameTiming::kLandingAfterPress;
    PlayedGame redip(folder);
    EXPECT_EQ(FirstFrame(redip, away + Press(again, "LEFT") + Press(relanding + 1, "LEFT"), again,
                         relanding + GameTiming::kPadUpAfterLanding,
                         [&] { return redip.Tag(3, 4) == "Water"; }),
              relanding + GameTiming::kPadUnderAfterLanding);
}

TEST(Timing, AFellLogHoldsTheInputForItsFall) {
    const ScratchFolder folder;
    // An upright log at x = 4 with water at x = 5. The second press, made from x = 3, fells it.
    WriteLevelFile(folder, RowFour("= 1 ~ ~ ~ ~ ~", "item itemID=seeds x=3 y=4"));
    const int p = GameTiming::kFirstPressFrame + GameTiming::kLandingAfterPress + 1;
    const int next = p + GameTiming::kFallHoldFrames;
    const std::string fell =
        kIntoPlay + Press(GameTiming::kFirstPressFrame, "RIGHT") + Press(p, "RIGHT");
    PlayedGame held(folder);
    // The bird stays at x = 3 while it fells the log, so a press taken too early would show as x =
    // 4, the tile the log stood on.
    held.Run(fell + Press(next - 1, "RIGHT"), next + 20);
    EXPECT_EQ(held.Tag(5, 4), "LogX") << "the log lies across the water";
    EXPECT_EQ(held.pc().x, 3) << "the press during the fall is not taken";
    PlayedGame free(folder);
    free.Run(fell + Press(next, "RIGHT"), next + 20);
    EXPECT_EQ(free.pc().x, 4);
}

TEST(Timing, ABoulderPushedIntoWaterLeavesWaterBehindAfterItsSink) {
    const ScratchFolder folder;
    WriteLevelFile(folder, RowFour("= @ ~ ~ ~ ~ ~", "item itemID=seeds x=3 y=4"));
    const int p = GameTiming::kFirstPressFrame + GameTiming::kLandingAfterPress + 1;
    PlayedGame game(folder);
    const std::string push =
        kIntoPlay + Press(GameTiming::kFirstPressFrame, "RIGHT") + Press(p, "RIGHT");
    // x = 5 is water before the push as well. The search can start in the push frame only because
    // the tile has lost its Water tag by the end of that frame.
    EXPECT_EQ(FirstFrame(game, push, p, p + 60, [&] { return game.Tag(5, 4) == "Water"; }),
              p + GameTiming::kBoulderWaterAfterPush);
}

TEST(Timing, TheTryRunsOutInTheTimeoutFrame) {
    const ScratchFolder folder;
    WriteLevelFile(folder, RowFour("= ~ ~ ~ ~ ~ ~"));
    PlayedGame game(folder);
    const int first = GameTiming::kFirstPressFrame;
    // No press is made, so only the clock can end the try. The search skips the frames before play
    // begins, and a timeout more than ten frames late gives -1.
    EXPECT_EQ(FirstFrame(game, kIntoPlay, first, GameTiming::kTimeoutFrame + 10,
                         [&] { return !game.gm().playing; }),
              GameTiming::kTimeoutFrame);
}

}  // namespace
}  // namespace nw::test
