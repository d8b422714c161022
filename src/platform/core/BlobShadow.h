#pragma once
// A soft round shadow the renderer lays on the board's ground plane under this object's
// world position, for things that stand or roll on the board (the bird, eggs, boulders).
// Hidden while the component is disabled or its object inactive.

#include "platform/core/Component.h"

namespace nw {

class BlobShadow : public Component {
  public:
    BlobShadow() = default;
    explicit BlobShadow(float radius) : radius_(radius) {}
    BlobShadow(const BlobShadow&) = default;

    // In world units, on the ground.
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

  private:
    float radius_ = 4.0f;
};

}  // namespace nw
