/*
 * Appends flat-shaded triangles to a vertex list, deriving each normal from the corners and
 * turning the face towards the given side.
 */
#include "platform/sdl/MeshData.h"

#include <glm/geometric.hpp>

namespace nw {

void MeshData::AddFace(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& outward) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    if (length <= 1e-12f) {
        return;  // a sliver has no side to show
    }
    normal /= length;
    if (glm::dot(normal, outward) < 0.0f) {
        // The winding must turn with the normal, so b and c trade places below; otherwise
        // back-face culling would disagree with the lighting.
        normal = -normal;
        vertices.insert(vertices.end(), {{a, normal}, {c, normal}, {b, normal}});
        return;
    }
    vertices.insert(vertices.end(), {{a, normal}, {b, normal}, {c, normal}});
}

void MeshData::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d, const glm::vec3& outward) {
    AddFace(a, b, c, outward);
    AddFace(a, c, d, outward);
}

}  // namespace nw
