/*
 * Draws the overlay's rectangles and images as textured quads in pixel coordinates, batching
 * neighbours that share a texture. FillRect and DrawImage both end in DrawQuad, which folds the
 * quad into a running hash and then queues it. A fingerprint pass makes the same calls between
 * BeginFingerprint and EndFingerprint but stops after hashing, so its result can be compared with
 * that of a drawn frame. A drawn frame runs from Begin to End, and End sends the last batch.
 */
#include "platform/sdl/OverlayPainter.h"

#include "platform/sdl/GlApi.h"

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/FrameHash.h"
#include "platform/sdl/GlTexture.h"
#include "platform/sdl/ShaderSources.h"

namespace nw {

namespace {

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

Result<std::unique_ptr<OverlayPainter>, std::string> OverlayPainter::Create(ShaderDialect dialect) {
    auto program = ShaderProgram::Build("overlay", shaders::kOverlayVertex,
                                        shaders::kOverlayFragment, dialect);
    if (!program) {
        return Fail(program.error());
    }
    std::unique_ptr<OverlayPainter> painter(new OverlayPainter());
    painter->program_ = std::move(program).value();
    painter->projectionUniform_ = painter->program_.Uniform("uProjection");
    glUseProgram(painter->program_.id());
    // The sampler's unit is stored in the program, so setting it once is enough; unit 0 matches
    // the one Flush activates. The program must be in use for the call to reach it.
    glUniform1i(painter->program_.Uniform("uTexture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &painter->array_);
    glGenBuffers(1, &painter->buffer_);
    glBindVertexArray(painter->array_);
    glBindBuffer(GL_ARRAY_BUFFER, painter->buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, pixel)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // One white texel stands in wherever a quad has no texture, so plain rectangles use the same
    // shader and can share batches.
    glGenTextures(1, &painter->white_);
    glBindTexture(GL_TEXTURE_2D, painter->white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return painter;
}

OverlayPainter::~OverlayPainter() {
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &array_);
}

// Bottom and top are swapped to put y = 0 at the top: pixel (0, 0) maps to (-1, 1) and (width,
// height) to (1, -1).
glm::mat4 OverlayPainter::pixelProjection() const {
    return glm::ortho(0.0f, static_cast<float>(width_), static_cast<float>(height_), 0.0f, -1.0f,
                      1.0f);
}

void OverlayPainter::FillRect(glm::vec2 topLeft, glm::vec2 size, const Color& colour) {
    const glm::vec2 z{0.0f};
    DrawQuad(0,
             {topLeft, topLeft + glm::vec2(size.x, 0.0f), topLeft + size,
              topLeft + glm::vec2(0.0f, size.y)},
             {z, z, z, z}, colour);
}

void OverlayPainter::DrawImage(const GlTexture& texture, glm::vec2 topLeft, glm::vec2 size,
                               glm::vec2 uvMin, glm::vec2 uvMax, const Color& tint) {
    DrawQuad(texture.id(),
             {topLeft, topLeft + glm::vec2(size.x, 0.0f), topLeft + size,
              topLeft + glm::vec2(0.0f, size.y)},
             {uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax, glm::vec2(uvMin.x, uvMax.y)}, tint);
}

void OverlayPainter::DrawQuad(std::uint32_t texture, const std::array<glm::vec2, 4>& corners,
                              const std::array<glm::vec2, 4>& uvs, const Color& colour) {
    const std::uint32_t wanted = texture != 0 ? texture : white_;
    // Carries on from the previous quad's hash, so the order of quads counts too. A texture enters
    // by its GL name, not by its pixels.
    FrameHash hash(hash_);
    hash.Add(wanted);
    hash.Add(corners);
    hash.Add(uvs);
    hash.Add(colour);
    hash_ = hash.value();
    if (fingerprinting_) {
        return;
    }
    // Quads are blended in call order, so a change of texture must send the waiting ones first
    // rather than sort them.
    if (wanted != batchTexture_) {
        Flush();
        batchTexture_ = wanted;
    }
    // The corners run round the quad from the top left; these six indices form the triangles 0-1-2
    // and 0-2-3.
    for (const std::size_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
        batch_.push_back({corners[corner], uvs[corner], colour});
    }
}

void OverlayPainter::Flush() {
    if (fingerprinting_ || batch_.empty()) {
        return;
    }
    glUseProgram(program_.id());
    const glm::mat4 projection = pixelProjection();
    glUniformMatrix4fv(projectionUniform_, 1, GL_FALSE, glm::value_ptr(projection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Orphaning the buffer each batch keeps the driver from waiting on the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    glBindVertexArray(0);
    batch_.clear();
}

// Both kinds of pass start here, so equal calls at an equal size give equal hashes, while a resize
// alone changes the result.
void OverlayPainter::StartHash(int width, int height) {
    width_ = width;
    height_ = height;
    menuOverView_ = false;
    FrameHash hash;
    hash.Add(width);
    hash.Add(height);
    hash_ = hash.value();
}

// Until EndFingerprint, DrawQuad queues nothing and Flush returns at once, so quads cause no GL
// calls.
void OverlayPainter::BeginFingerprint(int width, int height) {
    StartHash(width, height);
    fingerprinting_ = true;
}

OverlayPainter::Fingerprint OverlayPainter::EndFingerprint() {
    fingerprinting_ = false;
    return fingerprint();
}

void OverlayPainter::Begin(int width, int height) {
    StartHash(width, height);
    fingerprinting_ = false;
    batch_.clear();
    batchTexture_ = white_;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void OverlayPainter::End() {
    Flush();
    // glClear obeys the depth mask, so leaving it off would keep the next frame's depth clear from
    // working. Blending, depth test and culling stay as Begin set them, so the next 3D pass must
    // set its own.
    glDepthMask(GL_TRUE);
}

}  // namespace nw
