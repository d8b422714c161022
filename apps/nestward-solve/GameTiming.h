#pragma once
// The game's timings in frames of 1/60 s, as the real game shows them on the headless backend
// (tests/solver/timing_test.cpp measures each one there). "Landing" is the frame at whose end a
// hop or dash arrives; events of a frame (sinking, pad and boulder clips, the timer) happen after
// that frame's input, so a press in the frame of an event still sees the board as it was.

namespace nw::solve {

struct GameTiming {
    // The script's way into play: the level is loaded under the title screen, and StartGame
    // waits for the title's 0.5 s input hold; its reset lets the bird move 0.2 s later.
    static constexpr int kLoadFrame = 0;
    static constexpr int kStartGameFrame = 40;
    static constexpr int kFirstPressFrame = 53;

    // A hop or dash pressed in frame p lands at the end of frame p + 5; the next press is taken
    // from frame p + 6.
    static constexpr int kLandingAfterPress = 5;

    // Grass sinks in the 121st frame after the landing that first visited it.
    static constexpr int kGrassSinksAfterLanding = 121;

    // A pad landed on in frame l goes under in frame l + 30, comes up in l + 90 and can be
    // dipped again by a landing after that.
    static constexpr int kPadUnderAfterLanding = 30;
    static constexpr int kPadUpAfterLanding = 90;

    // A log felled by a press in frame p holds the input until frame p + kFallHoldFrames.
    static constexpr int kFallHoldFrames = 30;

    // A boulder pushed into water in frame p leaves the tile water again in frame p + 35.
    static constexpr int kBoulderWaterAfterPush = 35;

    // The try's 30 s run out in this frame (the timer resets the try): a win must land before.
    static constexpr int kTimeoutFrame = 1852;

    // Fair, not fiddly: a reported solution still wins with any one of its presses this much
    // late (and the presses after it as much later).
    static constexpr int kLatePressFrames = 6;

    // The script's dumps: the status label shows the result a moment after the win, and the
    // game records the win 1.5 s after it.
    static constexpr int kResultDumpAfterWin = 30;
    static constexpr int kSaveDumpAfterWin = 100;
};

}  // namespace nw::solve
