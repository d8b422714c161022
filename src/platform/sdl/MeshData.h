#pragma once
// A mesh as the renderer uploads it: a triangle list, three vertices a face, each vertex with
// its face's normal (flat shading). Faces wind counter-clockwise around their outward normal.

#include <vector>

#include <glm/vec3.hpp>

namespace nw {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;

    std::size_t triangleCount() const { return vertices.size() / 3; }
    // Adds the face a-b-c, wound so its normal points to the side of `outward`.
    void AddFace(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 const glm::vec3& outward);
    // Adds a convex quad a-b-c-d (in order around it) as two faces.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec3& outward);
};

}  // namespace nw
