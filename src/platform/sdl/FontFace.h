#pragma once
// A TrueType font read from bytes (stb_truetype): line metrics, advances and kerning at a
// pixel size, and glyphs rasterized at that size. No GL.
//
// The bytes come from the packaged folder, which the game trusts as it trusts its own binary;
// a file that is not a font at all is refused with a message rather than read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"

struct stbtt_fontinfo;

namespace nw {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the bitmap's left edge, pixels
    int top = 0;   // from the baseline to the bitmap's top edge, pixels (negative: above)
    std::vector<std::uint8_t> coverage;  // width * height, top row first
};

class FontFace {
  public:
    static Result<FontFace, std::string> FromBytes(std::vector<std::byte> bytes, std::string name);

    const std::string& name() const { return name_; }
    // Pixels above and below the baseline (descent positive) and the gap between lines.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;
    GlyphBitmap Rasterize(char32_t codepoint, float pixelSize) const;

  private:
    FontFace() = default;
    float Scale(float pixelSize) const;

    std::shared_ptr<const std::vector<unsigned char>> bytes_;
    std::shared_ptr<stbtt_fontinfo> info_;
    std::string name_;
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
};

// The code points of UTF-8 text; a malformed sequence reads as U+FFFD, one per bad byte.
std::vector<char32_t> DecodeUtf8(const std::string& text);

}  // namespace nw
