/*
 * Uploads each primitive once into its own vertex buffer and draws copies of it with instancing.
 * The constructor records the per-vertex layout in one vertex array per mesh and enables the
 * per-instance attributes without pointing them anywhere. Draw must therefore aim them at the
 * caller's buffer before each draw call.
 */
#include "platform/sdl/MeshLibrary.h"

#include "platform/sdl/GlApi.h"

#include <cassert>
#include <cstddef>

namespace nw {

namespace {

constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
// A matrix attribute takes one location per column, so these numbers must agree with the scene
// shader's.
constexpr GLuint kWorldColumn0 = 2;   // 2..5
constexpr GLuint kNormalColumn0 = 6;  // 6..8
constexpr GLuint kColour = 9;

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void EnableInstanceAttributes() {
    for (GLuint location = kWorldColumn0; location <= kColour; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

// Points the instance attributes at instance `first` of the bound buffer.
void PointInstanceAttributes(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    // A MeshInstance is 29 floats, 116 bytes, so column 2 of the world matrix of instance 3 starts
    // at 3 * 116 + 2 * 16 = 380.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kWorldColumn0 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, world) + column * 16));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(kNormalColumn0 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, normal) + column * 12));
    }
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, colour)));
}

}  // namespace

MeshLibrary::MeshLibrary() {
    glGenVertexArrays(static_cast<GLsizei>(arrays_.size()), arrays_.data());
    glGenBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    for (int mesh = 0; mesh < PrimitiveMeshes::kCount; ++mesh) {
        const MeshData data = PrimitiveMeshes::Build(mesh);
        const std::size_t slot = Slot(mesh);
        vertexCounts_[slot] = static_cast<int>(data.vertices.size());
        glBindVertexArray(arrays_[slot]);
        // glVertexAttribPointer records the buffer bound at the time of the call, so this bind
        // must come before the pointers below.
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[slot]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(MeshVertex, normal)));
        EnableInstanceAttributes();
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

MeshLibrary::~MeshLibrary() {
    glDeleteVertexArrays(static_cast<GLsizei>(arrays_.size()), arrays_.data());
    glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
}

// The range is an assert, so callers must pass 0 to kCount - 1 themselves.
std::size_t MeshLibrary::Slot(int mesh) {
    assert(mesh >= 0 && mesh < PrimitiveMeshes::kCount);
    return static_cast<std::size_t>(mesh);
}

void MeshLibrary::Draw(int mesh, std::uint32_t instanceBuffer, std::size_t first, int count) const {
    const std::size_t slot = Slot(mesh);
    glBindVertexArray(arrays_[slot]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Needs both binds above: it writes into the bound vertex array and refers to the bound
    // buffer. Shifting the pointers by `first` does the work of a base-instance draw, which GL 3.3
    // and WebGL 2 lack.
    PointInstanceAttributes(first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCounts_[slot], count);
}

}  // namespace nw
