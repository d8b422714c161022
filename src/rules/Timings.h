#pragma once
// The times the board's rules run on, in seconds of game time: the motions, the clips whose
// events change the board (the scene's animation library builds them from these), and the
// try's own waits. Tools that count frames (the solver) convert them with FramesOf.

namespace nw::rules {

// --- Motions ---
inline constexpr int kMoveSpeed = 10;           // a hop or dash takes 1 / kMoveSpeed s (real time)
inline constexpr float kTileScaleSpeed = 0.5f;  // a visited grass tile sinks in 2 s
inline constexpr float kDashSettle = 0.6f;      // after a dash's landing, eggs in water are lost
inline constexpr int kUniversalTimer = 30;      // the try's limit in seconds

// --- Clips ---
// Lily pad, trigger "Dip": under from kPadTagWater to kPadTagPad.
inline constexpr float kPadDipLength = 1.5f;
inline constexpr float kPadDipSound = 0.0f;
inline constexpr float kPadTagWater = 0.5f;
inline constexpr float kPadRipple = 0.55f;
inline constexpr float kPadTagPad = 1.5f;
// Log, flag "timber": the fall holds the bird's input until kLogAllowPlayerToMove.
inline constexpr float kLogTimberLength = 0.5f;
inline constexpr float kLogSplatsEggs = 0.4f;
inline constexpr float kLogAllowPlayerToMove = 0.5f;
// Boulder, flag "Sink": its tile is water again at kBoulderTagWater.
inline constexpr float kBoulderSinkLength = 0.8f;
inline constexpr float kBoulderSplash = 0.1f;
inline constexpr float kBoulderTagWater = 0.6f;
inline constexpr float kBoulderSplashTwo = 0.7f;

// --- The try ---
inline constexpr float kTitleInputHold = 0.5f;  // the title screen ignores input this long
inline constexpr float kPlayAfterReset = 0.2f;  // a reset lets the bird move after this
inline constexpr float kDeathToReset = 1.5f;    // from the bird's death to the new try
inline constexpr float kLevelEndToNext = 1.5f;  // from the try's end to the next level or try

// Whole frames of `framesPerSecond` in `seconds`.
constexpr int FramesOf(float seconds, int framesPerSecond = 60) {
    return static_cast<int>(seconds * static_cast<float>(framesPerSecond) + 0.5f);
}

}  // namespace nw::rules
