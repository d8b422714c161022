#pragma once
// The glyphs of one font at one pixel size, rasterized when first asked for and packed in
// rows into one coverage texture. The atlas grows to 2048 pixels a side; past that it starts
// afresh, so a long text of rare characters never grows it without bound.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/sdl/GlTexture.h"

namespace nw {

class FontFace;

class GlyphAtlas {
  public:
    static constexpr int kStartSide = 256;
    static constexpr int kMaxSide = 2048;

    struct Glyph {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };

    GlyphAtlas(const FontFace& face, float pixelSize) : face_(face), pixelSize_(pixelSize) {}

    // The glyph's place; its uvs hold until the atlas grows (check generation()).
    const Glyph& Get(char32_t codepoint);
    int side() const { return side_; }
    int generation() const { return generation_; }
    float pixelSize() const { return pixelSize_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    // The texture of what is packed so far, uploaded again after new glyphs (needs GL).
    const GlTexture* Texture();

  private:
    bool Pack(char32_t codepoint);
    void Restart(int side);

    const FontFace& face_;
    float pixelSize_;
    int side_ = 0;
    int generation_ = 0;
    int penX_ = 0;
    int penY_ = 0;
    int rowHeight_ = 0;
    std::vector<std::uint8_t> coverage_;
    std::map<char32_t, Glyph> glyphs_;
    std::optional<GlTexture> texture_;
    bool dirty_ = true;
};

}  // namespace nw
