#pragma once
// Sets a text in lines: glyph pen positions in pixels at one pixel size, words wrapped at a
// width when one is given (a word longer than the width stands alone on its line), "\n"
// starting a new line. No GL.

#include <string>
#include <vector>

namespace nw {

class FontFace;

struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0.0f;  // pen position from the line's start, pixels
    int line = 0;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // spaces left out
    std::vector<float> lineWidths;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;

    int lineCount() const { return static_cast<int>(lineWidths.size()); }
    // From the top of the first line to the bottom of the last.
    float height() const;
};

class TextLayout {
  public:
    static TextBlock Lay(const FontFace& face, const std::string& text, float pixelSize,
                         float wrapWidth = 0.0f);
};

}  // namespace nw
