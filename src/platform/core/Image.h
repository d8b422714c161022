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

  private:
    Color color_ = Color::White();
    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace nw
