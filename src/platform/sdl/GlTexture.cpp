/*
 * Uploads pixels into a 2D texture and ties the texture's life to one object. Both public
 * factories go through Make, which turns coverage into RGBA first, so every texture ends up in the
 * same RGBA8 format. Moving hands over the GL name and zeroes the source's, and a zero name means
 * there is nothing to delete.
 */
#include "platform/sdl/GlTexture.h"

#include "platform/sdl/GlApi.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace nw {

Result<GlTexture, std::string> GlTexture::FromRgba(int width, int height, const std::uint8_t* rgba,
                                                   Filter filter) {
    return Make(width, height, rgba, false, filter);
}

Result<GlTexture, std::string> GlTexture::FromCoverage(int width, int height,
                                                       const std::uint8_t* coverage,
                                                       Filter filter) {
    return Make(width, height, coverage, true, filter);
}

Result<GlTexture, std::string> GlTexture::Make(int width, int height, const std::uint8_t* bytes,
                                               bool coverage, Filter filter) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // The size is checked before any GL object exists, so this return has nothing to clean up.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide || !bytes) {
        return Fail("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is out of range (1 to " + std::to_string(maxSide) + " pixels a side)");
    }
    GlTexture made;
    made.width_ = width;
    made.height_ = height;
    glGenTextures(1, &made.texture_);
    glBindTexture(GL_TEXTURE_2D, made.texture_);
    // The source rows are tightly packed, and a wider alignment could make GL skip bytes between
    // them. The setting is global and stays at 1 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top-first; the overlay's texture coordinates match (v = 0 is the top row).
    if (coverage) {
        // White with the coverage as alpha. Spelled out in the pixels rather than through a
        // texture swizzle, which WebGL 2 lacks.
        std::vector<std::uint8_t> rgba(
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
        // Here i counts pixels, not bytes: the coverage of pixel 5 lands in byte 23, its alpha.
        for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
            rgba[i * 4 + 3] = bytes[i];
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bytes);
    }
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete, so a filter without them must be set.
    const GLint sampling = filter == Filter::Smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return made;
}

GlTexture::~GlTexture() {
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : texture_(std::exchange(other.texture_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        // The texture held so far has no other owner and would leak if its name were overwritten.
        if (texture_ != 0) {
            glDeleteTextures(1, &texture_);
        }
        texture_ = std::exchange(other.texture_, 0);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

}  // namespace nw
