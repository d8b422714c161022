/*
 * Captures a rendered frame from a framebuffer of its own and turns it into a PNG on disk. Both
 * Capture overloads point the renderer at that framebuffer and then go through ReadBack, so
 * drawing and reading happen in one call on the current GL context. WritePng is static and needs
 * only the pixels, not GL.
 */
#include "platform/sdl/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <stb/stb_image_write.h>

#include "platform/sdl/SceneRenderer.h"

namespace nw {

Result<Screenshot, std::string> Screenshot::Create(int width, int height) {
    auto framebuffer = Framebuffer::Create(width, height);
    if (!framebuffer) {
        return Fail("cannot capture at " + std::to_string(width) + "x" + std::to_string(height) +
                    ": " + framebuffer.error());
    }
    return Screenshot(std::move(framebuffer).value());
}

RgbaImage Screenshot::Capture(SceneRenderer& renderer, const Scene& scene) {
    renderer.Render(scene, {framebuffer_.id(), framebuffer_.width(), framebuffer_.height()});
    return ReadBack();
}

RgbaImage Screenshot::Capture(SceneRenderer& renderer, const Scene& scene, int quality) {
    renderer.Render(scene, {framebuffer_.id(), framebuffer_.width(), framebuffer_.height()},
                    quality);
    return ReadBack();
}

RgbaImage Screenshot::ReadBack() const {
    return {framebuffer_.width(), framebuffer_.height(), framebuffer_.ReadRgba()};
}

std::string Screenshot::WritePng(const RgbaImage& image, const std::string& path) {
    // Widened before multiplying, so a large image cannot overflow int; 1280 x 720 needs 3,686,400
    // bytes. A negative size gives a meaningless number here, but the checks below reject it
    // first.
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        return "cannot write " + path + ": the image is empty or its size does not match";
    }
    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    // Appends rather than replaces the extension: play.png becomes play.png.tmp, in the same
    // folder, so the rename need not cross file systems.
    temporary += ".tmp";
    const std::string temporaryName = temporary.string();
    if (stbi_write_png(temporaryName.c_str(), image.width, image.height, 4, image.pixels.data(),
                       image.width * 4) == 0) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "the encoder failed";
        std::remove(temporaryName.c_str());
        return "cannot write " + temporaryName + ": " + reason;
    }
    std::error_code error;
    // The error_code overload reports failure instead of throwing, which leaves room to remove the
    // temporary file.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::remove(temporaryName.c_str());
        return "cannot rename " + temporaryName + " to " + path + ": " + error.message();
    }
    return {};
}

}  // namespace nw
