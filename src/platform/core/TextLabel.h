#pragma once
// A UI text label with a face colour. Hidden while the component is disabled or its object
// inactive. The text is set in its object's rect (UiRect): aligned left, centred or right,
// wrapped at the rect's width when it has one, at a size given in canvas units.

#include <string>
#include <string_view>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"

namespace nw {

enum class TextAlign { Left, Centre, Right };
enum class FontWeight { Regular, Bold };

class TextLabel : public Component {
  public:
    static constexpr float kDefaultFontSize = 32.0f;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The label's number formatting: every "{0}" in `pattern` becomes the decimal digits of
    // `number` ("{0}%" with 40 shows "40%").
    void SetText(std::string_view pattern, long long number);

    const Color32& faceColor() const { return faceColor_; }
    void SetFaceColor(const Color32& color) { faceColor_ = color; }

    // The height of a line of text in canvas units (the em size).
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size > 0.0f ? size : kDefaultFontSize; }
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign alignment) { alignment_ = alignment; }
    FontWeight weight() const { return weight_; }
    void SetWeight(FontWeight weight) { weight_ = weight; }

  private:
    std::string text_;
    Color32 faceColor_ = {255, 255, 255, 255};
    float fontSize_ = kDefaultFontSize;
    TextAlign alignment_ = TextAlign::Centre;
    FontWeight weight_ = FontWeight::Bold;
};

}  // namespace nw
