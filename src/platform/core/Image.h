#pragma once
// A UI image: a sprite tinted with a colour, filled to a share (the try timer empties itself
// this way). Hidden while the component is disabled or its object inactive.

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Sprite.h"

namespace nw {

// How a fill amount below 1 shows: Horizontal keeps the left share of the picture; Radial
// keeps a wedge that starts at twelve o'clock and runs clockwise or counter-clockwise.
enum class FillMethod { Horizontal, Radial };

class Image : public Component {
  public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    // 0 (empty) to 1 (whole); values outside are clamped, a NaN reads as empty.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) {
        fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  private:
    Color color_ = Color::White();
    FillMethod fillMethod_ = FillMethod::Horizontal;
    bool fillClockwise_ = true;
    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace nw
