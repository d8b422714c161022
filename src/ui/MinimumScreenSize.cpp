/*
 * Recomputes the scale from the display on each update, so a resized window is followed without
 * any signal.
 */
#include "ui/MinimumScreenSize.h"

#include <algorithm>

#include "platform/core/Canvas.h"
#include "platform/core/Display.h"
#include "platform/core/GameObject.h"

namespace nw {

float MinimumScreenSize::ScaleFor(int width, int height, float pixelsPerPoint) const {
    const float minPixels = unit_ == Unit::Point ? minSize_ * pixelsPerPoint : minSize_;
    // With 40 units, a minimum of 20 pixels and a canvas scale of 0.25, the piece would be 10
    // pixels, so it doubles.
    return std::max(1.0f, minPixels / (unitHeight_ * Canvas::ScaleFor(width, height)));
}

void MinimumScreenSize::Update() {
    if (const Display* display = services().display) {
        const float grow = ScaleFor(display->width(), display->height(), display->pixelsPerPoint());
        gameObject().SetLocalScale({grow, grow, 1.0f});
    }
}

}  // namespace nw
