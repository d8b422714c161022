/*
 * Reads a TrueType font with stb_truetype and answers layout and bitmap questions at a given pixel
 * size. FromBytes copies and checks the data and stores the unscaled vertical metrics; the
 * measuring methods and Rasterize then convert through Scale, so they agree on what a size means.
 * DecodeUtf8 stands apart and turns text into the codepoints those methods take.
 */
#include "platform/sdl/FontFace.h"

#include <cmath>
#include <cstring>

#include <stb_truetype.h>

namespace nw {

Result<FontFace, std::string> FontFace::FromBytes(std::vector<std::byte> bytes, std::string name) {
    auto data = std::make_shared<std::vector<unsigned char>>(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(data->data(), bytes.data(), bytes.size());
    }
    // The table directory alone is 12 bytes; anything shorter cannot be a font.
    if (data->size() < 12 || stbtt_GetNumberOfFonts(data->data()) < 1) {
        return Fail(name + " is not a TrueType font (" + std::to_string(data->size()) + " bytes)");
    }
    const int offset = stbtt_GetFontOffsetForIndex(data->data(), 0);
    auto info = std::make_shared<stbtt_fontinfo>();
    if (offset < 0 || !stbtt_InitFont(info.get(), data->data(), offset)) {
        return Fail(name + " is not a TrueType font stb_truetype can read");
    }
    FontFace face;
    // stb_truetype keeps a pointer into the font data, not a copy, so the face must hold the bytes
    // as long as info_. Moving the shared pointer leaves the bytes where they are.
    face.bytes_ = std::move(data);
    face.info_ = std::move(info);
    face.name_ = std::move(name);
    stbtt_GetFontVMetrics(face.info_.get(), &face.ascent_, &face.descent_, &face.lineGap_);
    return face;
}

// pixelSize is the size of the em square, not of ascent plus descent: at 2048 units per em, 32
// pixels give a scale of 0.015625.
float FontFace::Scale(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
}

float FontFace::Ascent(float pixelSize) const {
    return static_cast<float>(ascent_) * Scale(pixelSize);
}

float FontFace::Descent(float pixelSize) const {
    // stb_truetype gives a descent below the baseline as negative; the sign is flipped, so -512
    // units at scale 0.015625 give 8 pixels.
    return static_cast<float>(-descent_) * Scale(pixelSize);
}

float FontFace::LineHeight(float pixelSize) const {
    return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(pixelSize);
}

float FontFace::Advance(char32_t codepoint, float pixelSize) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float FontFace::Kerning(char32_t left, char32_t right, float pixelSize) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           Scale(pixelSize);
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-glyph shape.
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

GlyphBitmap FontFace::Rasterize(char32_t codepoint, float pixelSize) const {
    GlyphBitmap glyph;
    const float scale = Scale(pixelSize);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(info_.get(), static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    glyph.width = std::max(0, x1 - x0);
    glyph.height = std::max(0, y1 - y0);
    glyph.left = x0;
    // Measured from the baseline with y downwards, so a box from -20 to 4 has top -20 and height
    // 24.
    glyph.top = y0;
    // A glyph without an outline, such as a space, returns with empty coverage.
    if (glyph.width == 0 || glyph.height == 0) {
        return glyph;
    }
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width * glyph.height), 0);
    stbtt_MakeCodepointBitmap(info_.get(), glyph.coverage.data(), glyph.width, glyph.height,
                              glyph.width, scale, scale, static_cast<int>(codepoint));
    return glyph;
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= size) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // For C3 A9 the lead byte asks for 1 more and leaves 3 under the mask 0x1F; (3 << 6) |
        // 0x29 then gives 0xE9.
        char32_t code = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = bytes[i + static_cast<std::size_t>(k)];
            if ((next & 0xC0) != 0x80) {
                good = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code each length may carry, which rejects overlong forms: C0 80 decodes to
        // 0, below the 0x80 that two bytes must reach.
        const char32_t lowest[] = {0, 0x80, 0x800, 0x10000};
        if (!good || code < lowest[extra] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped and the rest is tried again, so no valid byte is lost:
            // E2 82 41 gives two replacements, then 41.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace nw
