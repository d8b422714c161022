#pragma once
// Steps across the 10 x 10 board. Step numbers follow the step input: 0 up the board (y + 1),
// 1 left (x - 1), 2 down (y - 1), 3 right (x + 1). A step's facing yaw is what the bird turns
// to; pushes and log falls move along the bird's facing.

namespace nw::rules {

inline constexpr int kBoardSide = 10;

struct BoardStep {
    int dx = 0;
    int dy = 0;
    bool alongX() const { return dx != 0; }
    // False for a yaw that is not one of the four quarter turns: such a facing moves nothing.
    bool valid() const { return dx != 0 || dy != 0; }
};

inline bool OnBoard(int x, int y) {
    return x >= 0 && y >= 0 && x < kBoardSide && y < kBoardSide;
}

inline BoardStep StepOf(int step) {
    switch (step & 3) {
        case 0:
            return {0, 1};
        case 1:
            return {-1, 0};
        case 2:
            return {0, -1};
        default:
            return {1, 0};
    }
}

inline float YawOfStep(int step) {
    constexpr float kYaws[] = {0.0f, 270.0f, 180.0f, 90.0f};
    return kYaws[step & 3];
}

// Yaws are compared exactly, as the step input sets them; 360 is the same facing as 0 (a
// mirrored start yaw of 0 reads 360).
inline BoardStep StepForYaw(float yaw) {
    if (yaw == 0.0f || yaw == 360.0f) {
        return {0, 1};
    }
    if (yaw == 90.0f) {
        return {1, 0};
    }
    if (yaw == 180.0f) {
        return {0, -1};
    }
    if (yaw == 270.0f) {
        return {-1, 0};
    }
    return {};
}

}  // namespace nw::rules
