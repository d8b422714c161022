#pragma once
// The game's timings in frames of 1/60 s, as the real game shows them on the headless backend
// (tests/solver/timing_test.cpp measures each one there), worked out from the rules' own times
// (rules/Timings.h). "Landing" is the frame at whose end a hop or dash arrives; events of a
// frame (sinking, pad and boulder clips, the timer) happen after that frame's input, so a press
// in the frame of an event still sees the board as it was.

#include "rules/Timings.h"

namespace nw::solve {

struct GameTiming {
    // The script's way into play: the level is loaded under the title screen, and StartGame
    // waits for the title's input hold (with a margin); its reset lets the bird move a moment
    // later, when the try's timer starts, and the first press is taken in the frame after.
    static constexpr int kLoadFrame = 0;
    static constexpr int kStartGameFrame = rules::FramesOf(rules::kTitleInputHold) + 10;
    static constexpr int kTimerStartFrame =
        kStartGameFrame + rules::FramesOf(rules::kPlayAfterReset);
    static constexpr int kFirstPressFrame = kTimerStartFrame + 1;

    // A hop or dash pressed in frame p moves on in p and lands at the end of its last frame;
    // the next press is taken in the frame after.
    static constexpr int kLandingAfterPress = rules::FramesOf(1.0f / rules::kMoveSpeed) - 1;

    // Grass starts sinking in the frame after the landing that first visited it.
    static constexpr int kGrassSinksAfterLanding =
        rules::FramesOf(1.0f / rules::kTileScaleSpeed) + 1;

    // A pad's dip starts after the landing's frame: under, and up again, at its clip's events.
    static constexpr int kPadUnderAfterLanding = rules::FramesOf(rules::kPadTagWater);
    static constexpr int kPadUpAfterLanding = rules::FramesOf(rules::kPadTagPad);

    // A felled log holds the input until its fall clip lets go.
    static constexpr int kFallHoldFrames = rules::FramesOf(rules::kLogAllowPlayerToMove);

    // A boulder's sink clip starts in the frame of its push: its tile is water again one frame
    // before the clip's event time has passed from the next frame.
    static constexpr int kBoulderWaterAfterPush = rules::FramesOf(rules::kBoulderTagWater) - 1;

    // After a dash's landing, eggs lying in water are lost (the splash check) this much later.
    static constexpr int kSplashCheckAfterDash = rules::FramesOf(rules::kDashSettle);

    // The try's time runs out in this frame (the timer resets the try): a win must land before.
    static constexpr int kTimeoutFrame = kTimerStartFrame + rules::kUniversalTimer * 60;

    // Fair, not fiddly: a reported solution still wins with any one of its presses this much
    // late (and the presses after it as much later).
    static constexpr int kLatePressFrames = 6;

    // The script's dumps: the status label shows the result a moment after the win, and the
    // game records the win as it moves on to the next level, with a margin.
    static constexpr int kResultDumpAfterWin = 30;
    static constexpr int kSaveDumpAfterWin = rules::FramesOf(rules::kLevelEndToNext) + 10;
};

}  // namespace nw::solve
