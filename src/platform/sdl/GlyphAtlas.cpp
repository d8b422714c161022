/*
 * Rasterizes glyphs on demand and packs them left to right in rows inside a square coverage image.
 * Get returns a known glyph or packs a new one, enlarging or restarting the atlas when Pack
 * reports no room. Texture uploads the image when it has changed, so ask for all the glyphs of a
 * draw before taking the texture and uvs.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/FontFace.h"

namespace nw {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of each glyph's smooth sampling
}

// Leaves glyphs_ alone, so the caller must clear it first; its uvs would point into a blank image.
// The new generation tells holders of old uvs to fetch them again.
void GlyphAtlas::Restart(int side) {
    side_ = side;
    ++generation_;
    penX_ = kPadding;
    penY_ = kPadding;
    rowHeight_ = 0;
    coverage_.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    dirty_ = true;
}

bool GlyphAtlas::Pack(char32_t codepoint) {
    const GlyphBitmap bitmap = face_.Rasterize(codepoint, pixelSize_);
    if (bitmap.width + 2 * kPadding > side_ || bitmap.height + 2 * kPadding > side_) {
        return false;
    }
    // At side 256, a glyph 20 wide still fits with the pen at 235 (235 + 20 + 1 = 256) and moves
    // to a new row at 236.
    if (penX_ + bitmap.width + kPadding > side_) {
        penX_ = kPadding;
        penY_ += rowHeight_ + kPadding;
        rowHeight_ = 0;
    }
    if (penY_ + bitmap.height + kPadding > side_) {
        return false;
    }
    for (int row = 0; row < bitmap.height; ++row) {
        std::memcpy(&coverage_[static_cast<std::size_t>((penY_ + row) * side_ + penX_)],
                    &bitmap.coverage[static_cast<std::size_t>(row * bitmap.width)],
                    static_cast<std::size_t>(bitmap.width));
    }
    const float side = static_cast<float>(side_);
    Glyph glyph;
    glyph.uvMin = {static_cast<float>(penX_) / side, static_cast<float>(penY_) / side};
    glyph.uvMax = {static_cast<float>(penX_ + bitmap.width) / side,
                   static_cast<float>(penY_ + bitmap.height) / side};
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyphs_[codepoint] = glyph;
    penX_ += bitmap.width + kPadding;
    rowHeight_ = std::max(rowHeight_, bitmap.height);
    dirty_ = true;
    return true;
}

// The reference survives later insertions into the map but not the clear below, so don't keep it
// across another Get.
const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codepoint) {
    if (const auto found = glyphs_.find(codepoint); found != glyphs_.end()) {
        return found->second;
    }
    if (side_ == 0) {
        Restart(kStartSide);
    }
    while (!Pack(codepoint)) {
        // Grow and pack everything again; at the largest size start over with this glyph.
        std::vector<char32_t> held;
        if (side_ < kMaxSide) {
            for (const auto& [code, glyph] : glyphs_) {
                held.push_back(code);
            }
        }
        const int side = std::min(side_ * 2, kMaxSide);
        // No growth is left and the image was already empty, so another try would fail the same
        // way and loop forever.
        if (side == side_ && glyphs_.empty()) {
            static const Glyph kNothing;
            return kNothing;  // one glyph larger than the largest atlas: draw nothing
        }
        glyphs_.clear();
        Restart(side);
        for (char32_t code : held) {
            Pack(code);
        }
    }
    return glyphs_.at(codepoint);
}

const GlTexture* GlyphAtlas::Texture() {
    if (side_ == 0) {
        Restart(kStartSide);
    }
    if (dirty_ || !texture_) {
        auto made = GlTexture::FromCoverage(side_, side_, coverage_.data());
        // dirty_ stays set on failure, so the next call tries the upload again.
        if (!made) {
            return nullptr;
        }
        texture_ = std::move(made.value());
        dirty_ = false;
    }
    return &*texture_;
}

}  // namespace nw
