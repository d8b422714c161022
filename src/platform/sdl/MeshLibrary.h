#pragma once
// The primitives on the GPU: one vertex array per mesh, drawn instanced. Instance data
// (world matrix, normal matrix, colour: the MeshInstance layout) comes from a buffer the
// caller fills once per frame; each draw points the instance attributes at its slice of it.
// Needs a current GL context.

#include <array>
#include <cstdint>

#include "platform/sdl/PrimitiveMeshes.h"

namespace nw {

// One drawn copy of a mesh, as the scene shader reads it (attribute locations 2 to 9).
struct MeshInstance {
    float world[16];  // column-major
    float normal[9];  // column-major 3x3: world directions of the mesh's normals
    float colour[4];
};

class MeshLibrary {
  public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Draws `count` instances of `mesh` read from `instanceBuffer` starting at instance `first`.
    void Draw(int mesh, std::uint32_t instanceBuffer, std::size_t first, int count) const;
    int triangleCount(int mesh) const { return vertexCounts_[Slot(mesh)] / 3; }

  private:
    static std::size_t Slot(int mesh);

    std::array<std::uint32_t, PrimitiveMeshes::kCount> arrays_{};
    std::array<std::uint32_t, PrimitiveMeshes::kCount> buffers_{};
    std::array<int, PrimitiveMeshes::kCount> vertexCounts_{};
};

}  // namespace nw
