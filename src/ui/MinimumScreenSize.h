#pragma once
// Keeps a piece of the HUD readable on a small screen: the canvas shrinks everything with the
// window, so on a phone a 46-unit icon is a few pixels; this scales its object up (about the
// object's own pivot) so that `unitHeight` canvas units never come out under `minPixels`.

#include "platform/core/Component.h"

namespace nw {

class MinimumScreenSize : public Component {
  public:
    MinimumScreenSize() = default;
    MinimumScreenSize(float unitHeight, float minPixels)
        : unitHeight_(unitHeight), minPixels_(minPixels) {}
    MinimumScreenSize(const MinimumScreenSize&) = default;

    // The scale that keeps the size readable in a window of that size.
    float ScaleFor(int width, int height) const;

  protected:
    void Update() override;

  private:
    float unitHeight_ = 1.0f;
    float minPixels_ = 0.0f;
};

}  // namespace nw
