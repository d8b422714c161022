#pragma once
// Draws the 2D layer over the 3D view: coloured and textured quads in window pixels, origin at
// the top-left corner, y growing downwards. Quads are batched and drawn in the order given; a
// change of texture or an explicit Flush() draws the batch so far.
//
// The renderer hands a painter to the overlay hook once per frame, or twice in the window (see
// below and SceneRenderer), so a hook draws the same quads for the same scene. GL state
// while the hook runs: the target framebuffer bound and the viewport covering it; depth test,
// depth writes, face culling and scissor off; blending on with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) for colour and (ONE, ONE_MINUS_SRC_ALPHA) for alpha. A hook
// that issues its own GL calls calls Flush() first and leaves that state as it found it; the
// pixel projection (pixelProjection()) suits its own shaders too.
//
// The window's renderer may first run the hook on a painter that only takes the frame's
// fingerprint (BeginFingerprint): every quad and texture is hashed, nothing is drawn and the
// hook must issue no GL draw of its own then (making textures is fine). A frame whose overlay
// and view both come out as last shown is not drawn again.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Result.h"
#include "platform/sdl/ShaderProgram.h"

namespace nw {

class GlTexture;

class OverlayPainter {
  public:
    static Result<std::unique_ptr<OverlayPainter>, std::string> Create(ShaderDialect dialect);
    ~OverlayPainter();
    OverlayPainter(const OverlayPainter&) = delete;
    OverlayPainter& operator=(const OverlayPainter&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels (top-left origin, y down) to clip space.
    glm::mat4 pixelProjection() const;

    void FillRect(glm::vec2 topLeft, glm::vec2 size, const Color& colour);
    // `uvMin`/`uvMax`: the texture's part to show; (0, 0) is the image's top-left.
    void DrawImage(const GlTexture& texture, glm::vec2 topLeft, glm::vec2 size,
                   glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f},
                   const Color& tint = Color::White());
    // Any four corners (a turned needle, a slanted bar), in order around the quad, with their
    // texture coordinates. texture 0: plain colour.
    void DrawQuad(std::uint32_t texture, const std::array<glm::vec2, 4>& corners,
                  const std::array<glm::vec2, 4>& uvs, const Color& colour);
    void Flush();
    // Says the frame shows a menu that holds the focus over the 3D view: the renderer may then
    // keep the view behind it and refresh it less often than every frame.
    void MarkMenuOverView() { menuOverView_ = true; }

    // The renderer's side: sets the frame's size and the GL state above / draws what is left.
    void Begin(int width, int height);
    void End();
    // The renderer's side of a fingerprint run: quads are hashed, not drawn.
    void BeginFingerprint(int width, int height);
    struct Fingerprint {
        std::uint64_t hash = 0;
        bool menuOverView = false;
    };
    Fingerprint EndFingerprint();
    // Of the frame drawn last (or being fingerprinted): what a fingerprint of it would give.
    Fingerprint fingerprint() const { return {hash_, menuOverView_}; }

  private:
    struct Vertex {
        glm::vec2 pixel;
        glm::vec2 uv;
        Color colour;
    };

    OverlayPainter() = default;
    void StartHash(int width, int height);

    ShaderProgram program_;
    int projectionUniform_ = -1;
    std::uint32_t array_ = 0;
    std::uint32_t buffer_ = 0;
    std::uint32_t white_ = 0;  // a 1x1 white texture for plain colour
    std::uint32_t batchTexture_ = 0;
    std::vector<Vertex> batch_;
    int width_ = 0;
    int height_ = 0;
    bool fingerprinting_ = false;
    bool menuOverView_ = false;
    std::uint64_t hash_ = 0;
};

}  // namespace nw
