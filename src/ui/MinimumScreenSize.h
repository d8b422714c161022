#pragma once
// Keeps a piece of the HUD readable on a small screen: the canvas shrinks everything with the
// window, so on a phone a 46-unit icon is a few pixels; this scales its object up (about the
// object's own pivot) so that `unitHeight` canvas units never come out under `minSize`, counted
// in drawable pixels (what the eye reads) or in window units (points, CSS pixels: what a finger
// needs, the same physical size on any screen density).

#include "platform/core/Component.h"

namespace nw {

class MinimumScreenSize : public Component {
  public:
    enum class Unit { Pixel, Point };

    MinimumScreenSize() = default;
    MinimumScreenSize(float unitHeight, float minSize, Unit unit = Unit::Pixel)
        : unitHeight_(unitHeight), minSize_(minSize), unit_(unit) {}
    MinimumScreenSize(const MinimumScreenSize&) = default;

    // The scale that keeps the size in a window of that many drawable pixels, with that many
    // pixels to a point.
    float ScaleFor(int width, int height, float pixelsPerPoint = 1.0f) const;

  protected:
    void Update() override;

  private:
    float unitHeight_ = 1.0f;
    float minSize_ = 0.0f;
    Unit unit_ = Unit::Pixel;
};

}  // namespace nw
