/*
 * Builds a label's text from a pattern and a number.
 */
#include "platform/core/TextLabel.h"

namespace nw {

void TextLabel::SetText(std::string_view pattern, long long number) {
    constexpr std::string_view kSlot = "{0}";
    const std::string digits = std::to_string(number);
    // Built apart from text_, so the pattern may be a view of the label's current text. "{0}/{0}"
    // with 3 gives "3/3".
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(kSlot); at != std::string_view::npos;
         at = pattern.find(kSlot, from)) {
        text.append(pattern.substr(from, at - from));
        text.append(digits);
        from = at + kSlot.size();
    }
    text.append(pattern.substr(from));
    text_ = std::move(text);
}

}  // namespace nw
