#pragma once
// The frame clock. Everything that waits or moves reads it; nothing reads the wall clock.

#include <cstdint>

namespace nw {

struct Time {
    float deltaTime = 0.0f;                // this frame's real time x timeScale
    float unscaledDeltaTime = 0.0f;        // this frame's real time
    float timeScale = 1.0f;                // the game-speed setting; 0 stops game time
    double time = 0.0;                     // scaled game time at this frame, summed over frames
    double unscaledTime = 0.0;             // real time at this frame
    std::int64_t frameCount = -1;          // -1 before the first frame, then 0, 1, ...
    int targetFrameRate = -1;              // -1: the platform's default rate
    float maximumDeltaTime = 1.0f / 3.0f;  // a backend never hands a longer frame than this
};

}  // namespace nw
