/*
 * Builds, moves, reads back and frees an offscreen render target made of one framebuffer object
 * and two renderbuffers. Create checks the size against the driver's limit, builds the three GL
 * objects and hands the result over only if the driver calls it complete. Each object owns its GL
 * names, and a zero framebuffer name marks one that owns nothing. ReadRgba needs a single-sampled
 * buffer.
 */
#include "platform/sdl/Framebuffer.h"

#include "platform/sdl/GlApi.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace nw {

namespace {

// Acts on whichever renderbuffer is bound, so the caller binds first. Colour and depth must get
// the same sample count, or the framebuffer is incomplete.
void Storage(GLenum format, int width, int height, int samples) {
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
}

}  // namespace

Result<Framebuffer, std::string> Framebuffer::Create(int width, int height, int samples) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        return Fail("framebuffer size " + size + " is out of range (1 to " +
                    std::to_string(maxSide) + " pixels a side)");
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    while (glGetError() != GL_NO_ERROR) {
        // Earlier errors are not this buffer's.
    }
    Framebuffer made;
    made.width_ = width;
    made.height_ = height;
    // Requests of 0 and 1 both become 0, and higher ones are cut to the driver's limit: 8 where
    // the limit is 4 gives 4. Callers should read samples() rather than assume their request was
    // met.
    made.samples_ = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    glGenFramebuffers(1, &made.framebuffer_);
    glGenRenderbuffers(1, &made.colour_);
    glGenRenderbuffers(1, &made.depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, made.colour_);
    Storage(GL_RGBA8, width, height, made.samples_);
    glBindRenderbuffer(GL_RENDERBUFFER, made.depth_);
    Storage(GL_DEPTH24_STENCIL8, width, height, made.samples_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made.colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              made.depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Storage the driver cannot allocate shows up as a GL error, and the flags were emptied above,
    // so one found here comes from this build. On this return the destructor of `made` deletes the
    // three names.
    if (status != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        return Fail("the driver cannot make a " + size + " framebuffer (status " +
                    std::to_string(status) + ")");
    }
    return made;
}

Framebuffer::~Framebuffer() {
    Release();
}

// Zeroing the source's names leaves deletion to the new owner alone. The source keeps its old
// size, so valid() is what tells that it is empty.
Framebuffer::Framebuffer(Framebuffer&& other) noexcept
    : framebuffer_(std::exchange(other.framebuffer_, 0)),
      colour_(std::exchange(other.colour_, 0)),
      depth_(std::exchange(other.depth_, 0)),
      width_(other.width_),
      height_(other.height_),
      samples_(other.samples_) {}

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
    if (this != &other) {
        Release();
        framebuffer_ = std::exchange(other.framebuffer_, 0);
        colour_ = std::exchange(other.colour_, 0);
        depth_ = std::exchange(other.depth_, 0);
        width_ = other.width_;
        height_ = other.height_;
        samples_ = other.samples_;
    }
    return *this;
}

void Framebuffer::Release() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
        framebuffer_ = colour_ = depth_ = 0;
    }
}

std::vector<std::uint8_t> Framebuffer::ReadRgba() const {
    assert(valid() && samples_ == 0 && "resolve a multisampled buffer before reading it");
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // With an alignment of 8, a row 3 pixels wide (12 bytes) would be padded to 16 and the read
    // would run past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom up; images run top down.
    std::vector<std::uint8_t> row(rowBytes);
    // For height 5 this swaps rows 0 and 4, then 1 and 3; the middle row stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels.data() + rowBytes * static_cast<std::size_t>(top);
        std::uint8_t* b = pixels.data() + rowBytes * static_cast<std::size_t>(bottom);
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return pixels;
}

}  // namespace nw
