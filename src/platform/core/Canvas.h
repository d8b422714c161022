#pragma once
// The root of a UI tree drawn over the 3D view. Its rect is the whole window, measured in
// canvas units: one unit is one pixel of a window of the reference size (1280x720), and the
// units grow and shrink uniformly with the window so that everything fits on any aspect
// ratio. A wider window (a phone held sideways) gains canvas units left and right, a taller
// one above and below, so things anchored to the corners stay in the corners.

#include <algorithm>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace nw {

class Canvas : public Component {
  public:
    static constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

    Canvas() = default;
    Canvas(const Canvas&) = default;

    // Window pixels per canvas unit for a window of that size in pixels; never 0.
    static float ScaleFor(int width, int height) {
        const float scale = std::min(static_cast<float>(width) / kReferenceSize.x,
                                     static_cast<float>(height) / kReferenceSize.y);
        return std::max(scale, 1e-3f);
    }

    // Canvases draw in ascending order (later ones on top); ties keep scene order.
    int sortOrder = 0;
};

}  // namespace nw
