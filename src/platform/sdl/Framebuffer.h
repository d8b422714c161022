#pragma once
// An offscreen framebuffer: an RGBA8 colour buffer and a depth-stencil buffer of one size,
// optionally multisampled. The renderer draws into one for screenshots, for the half-size
// view of quality 0 and for the multisampled view of quality 2. Needs a current GL context.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace nw {

class Framebuffer {
  public:
    // samples 0 or 1: single-sampled. Fails with a message for a size the driver cannot hold.
    static Result<Framebuffer, std::string> Create(int width, int height, int samples = 0);

    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(Framebuffer&& other) noexcept;
    Framebuffer& operator=(Framebuffer&& other) noexcept;
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    std::uint32_t id() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool valid() const { return framebuffer_ != 0; }

    // The colour buffer as RGBA bytes, top row first. Single-sampled buffers only.
    std::vector<std::uint8_t> ReadRgba() const;

  private:
    void Release();

    std::uint32_t framebuffer_ = 0;
    std::uint32_t colour_ = 0;
    std::uint32_t depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
};

}  // namespace nw
