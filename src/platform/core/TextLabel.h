#pragma once
// A UI text label with a face colour. Hidden while the component is disabled or its object
// inactive.

#include <string>
#include <string_view>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"

namespace nw {

class TextLabel : public Component {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The label's number formatting: every "{0}" in `pattern` becomes the decimal digits of
    // `number` ("{0}%" with 40 shows "40%").
    void SetText(std::string_view pattern, long long number);

    const Color32& faceColor() const { return faceColor_; }
    void SetFaceColor(const Color32& color) { faceColor_ = color; }

  private:
    std::string text_;
    Color32 faceColor_ = {255, 255, 255, 255};
};

}  // namespace nw
