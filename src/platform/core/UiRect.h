#pragma once
// Where a UI object sits inside its parent's rectangle, in canvas units (see Canvas).
//
// The object's pivot (0..1 within its own rect, (0, 0) its bottom-left corner) sits at the
// anchor point (0..1 within the parent's rect) moved by the object's local position x and y.
// Its local scale multiplies the rect about the pivot and its local z angle turns it there, so
// a pop (scale) or a slide (position) moves what is drawn and what the pointer hits.
// An object without a UiRect covers its parent's rect, centred on its own local position.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace nw {

class UiRect : public Component {
  public:
    static constexpr glm::vec2 kCentre{0.5f, 0.5f};
    static constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
    static constexpr glm::vec2 kTopRight{1.0f, 1.0f};
    static constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
    static constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
    static constexpr glm::vec2 kTop{0.5f, 1.0f};
    static constexpr glm::vec2 kBottom{0.5f, 0.0f};

    UiRect() = default;
    explicit UiRect(glm::vec2 rectSize, glm::vec2 rectAnchor = kCentre,
                    glm::vec2 rectPivot = kCentre)
        : size(rectSize), anchor(rectAnchor), pivot(rectPivot) {}
    UiRect(const UiRect&) = default;

    glm::vec2 size{0.0f, 0.0f};
    glm::vec2 anchor = kCentre;
    glm::vec2 pivot = kCentre;
};

}  // namespace nw
