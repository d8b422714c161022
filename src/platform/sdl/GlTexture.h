#pragma once
// A 2D texture for the overlay (HUD images, sprite sheets, glyph atlases). Needs a current GL
// context; the texture is deleted with the object.

#include <cstdint>
#include <string>

#include "platform/core/Result.h"

namespace nw {

class GlTexture {
  public:
    enum class Filter { Smooth, Pixelated };

    // `rgba`: width*height*4 bytes, top row first.
    static Result<GlTexture, std::string> FromRgba(int width, int height, const std::uint8_t* rgba,
                                                   Filter filter = Filter::Smooth);
    // `coverage`: width*height bytes, top row first; samples as white with that alpha, the
    // form a glyph atlas comes in.
    static Result<GlTexture, std::string> FromCoverage(int width, int height,
                                                       const std::uint8_t* coverage,
                                                       Filter filter = Filter::Smooth);

    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    std::uint32_t id() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    static Result<GlTexture, std::string> Make(int width, int height, const std::uint8_t* bytes,
                                               bool coverage, Filter filter);

    std::uint32_t texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace nw
