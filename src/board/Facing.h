#pragma once
// The board step that a facing yaw points along. Boulder pushes and log falls both move along
// the bird's facing: 0 degrees is +1 row, 90 is +1 column, 180 is -1 row, 270 is -1 column.

namespace nw {

struct BoardStep {
    int dx = 0;
    int dy = 0;
    // False for a yaw that is not one of the four quarter turns: such a facing moves nothing.
    bool valid() const { return dx != 0 || dy != 0; }
};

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

}  // namespace nw
