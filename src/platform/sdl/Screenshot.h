#pragma once
// Frames drawn offscreen and read back, and PNG files of them.
//
//   Screenshot shot = ...Screenshot::Create(1280, 720)...;   // a GL context must be current
//   auto image = shot.Capture(renderer, scene);              // 3D view + overlay, RGBA
//   std::string error = Screenshot::WritePng(*image, "play.png");  // empty when written

#include <string>

#include "platform/core/Result.h"
#include "platform/sdl/Framebuffer.h"
#include "platform/sdl/RgbaImage.h"

namespace nw {

class Scene;
class SceneRenderer;

class Screenshot {
  public:
    // An offscreen frame of that size; fails with a message for a size the driver cannot hold.
    static Result<Screenshot, std::string> Create(int width, int height);

    // Renders the scene (at its display's quality, or the one given) and reads it back.
    RgbaImage Capture(SceneRenderer& renderer, const Scene& scene);
    RgbaImage Capture(SceneRenderer& renderer, const Scene& scene, int quality);
    const Framebuffer& framebuffer() const { return framebuffer_; }

    // Writes the image as a PNG through a temporary file in the same folder, renamed over
    // `path`, so no half-written file is ever left. Empty when written, else what failed.
    static std::string WritePng(const RgbaImage& image, const std::string& path);

  private:
    explicit Screenshot(Framebuffer framebuffer) : framebuffer_(std::move(framebuffer)) {}
    RgbaImage ReadBack() const;

    Framebuffer framebuffer_;
};

}  // namespace nw
