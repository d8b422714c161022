/*
 * Computes seven unit-sized meshes from formulas: round shapes from points on a circle, the cube
 * axis by axis, the sphere by splitting an icosahedron. IndexOf turns a scene name into an index
 * and Build turns that index into a MeshData; nothing is cached here, so each call builds the mesh
 * afresh. Every face is handed to MeshData with a direction that says which side is out, and these
 * directions are not all of unit length.
 */
#include "platform/sdl/PrimitiveMeshes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

namespace nw {

namespace {

constexpr float kHalf = 0.5f;
constexpr float kTau = 6.28318530718f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// A point on the circle of `radius` in the plane y, at segment `i` of `segments`.
glm::vec3 OnCircle(int i, int segments, float radius, float y) {
    // `i` may equal `segments`: the angle is then a full turn and the point meets segment 0 again,
    // up to float rounding, so loops can use i + 1 without wrapping. With 16 segments, i = 4 is a
    // quarter turn: (0, y, radius).
    const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void AddDiscFan(MeshData& mesh, int segments, float radius, float y, const glm::vec3& facing) {
    const glm::vec3 centre{0.0f, y, 0.0f};
    for (int i = 0; i < segments; ++i) {
        mesh.AddFace(centre, OnCircle(i, segments, radius, y), OnCircle(i + 1, segments, radius, y),
                     facing);
    }
}

// Splits every face of an icosphere in four, pushing new points out to the sphere.
std::vector<glm::ivec3> Subdivide(std::vector<glm::vec3>& points,
                                  const std::vector<glm::ivec3>& faces) {
    // Neighbouring faces share an edge, so its midpoint is remembered; otherwise each shared edge
    // would add the same point twice.
    std::map<std::pair<int, int>, int> midpoints;
    auto midpoint = [&](int a, int b) {
        // Smaller index first, so the edges (5, 2) and (2, 5) find the same entry.
        const auto key = std::minmax(a, b);
        const auto found = midpoints.find(key);
        if (found != midpoints.end()) {
            return found->second;
        }
        points.push_back(glm::normalize(points[static_cast<std::size_t>(a)] +
                                        points[static_cast<std::size_t>(b)]));
        const int index = static_cast<int>(points.size()) - 1;
        midpoints.emplace(key, index);
        return index;
    };
    std::vector<glm::ivec3> finer;
    for (const glm::ivec3& face : faces) {
        const int ab = midpoint(face.x, face.y);
        const int bc = midpoint(face.y, face.z);
        const int ca = midpoint(face.z, face.x);
        // Three corner triangles and the middle one, each turning the same way as the parent face.
        finer.insert(finer.end(),
                     {{face.x, ab, ca}, {face.y, bc, ab}, {face.z, ca, bc}, {ab, bc, ca}});
    }
    return finer;
}

}  // namespace

int PrimitiveMeshes::IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The case numbers repeat the order of kNames: moving or adding a name there means changing the
// cases too, or IndexOf leads to the wrong shape.
MeshData PrimitiveMeshes::Build(int index) {
    switch (index) {
        case 0:
            return Cube();
        case 1:
            return Cylinder();
        case 2:
            return Sphere();
        case 3:
            return Cone();
        case 4:
            return Disc();
        case 5:
            return Ring();
        case 6:
            return Plane();
        default:
            // The -1 that IndexOf gives for an unknown name ends here: a build with assertions
            // stops, one without gets an empty mesh.
            assert(false && "no primitive has this index");
            return {};
    }
}

MeshData PrimitiveMeshes::Cube() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-kHalf, kHalf}) {
            glm::vec3 normal{0.0f};
            normal[axis] = side;
            // Two axes span the face; walk its corners in order.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            // For axis 0 and side 0.5, u is y and v is z: the corners run (0.5, -0.5, -0.5), (0.5,
            // 0.5, -0.5), (0.5, 0.5, 0.5), (0.5, -0.5, 0.5). The opposite face uses the same
            // order, so from outside it turns the other way, and the normal tells which side is
            // out.
            std::array<glm::vec3, 4> corners{};
            const float us[4] = {-kHalf, kHalf, kHalf, -kHalf};
            const float vs[4] = {-kHalf, -kHalf, kHalf, kHalf};
            for (int i = 0; i < 4; ++i) {
                corners[static_cast<std::size_t>(i)][axis] = side;
                corners[static_cast<std::size_t>(i)][u] = us[i];
                corners[static_cast<std::size_t>(i)][v] = vs[i];
            }
            mesh.AddQuad(corners[0], corners[1], corners[2], corners[3], normal);
        }
    }
    return mesh;
}

MeshData PrimitiveMeshes::Cylinder() {
    MeshData mesh;
    const int n = kRoundSegments;
    for (int i = 0; i < n; ++i) {
        const glm::vec3 a = OnCircle(i, n, kHalf, -kHalf);
        const glm::vec3 b = OnCircle(i + 1, n, kHalf, -kHalf);
        // The sum points at the middle of the flat side; its y of -1 is zeroed to make it level.
        const glm::vec3 outward = (a + b) * glm::vec3(1.0f, 0.0f, 1.0f);
        mesh.AddQuad(a, b, b + glm::vec3(0.0f, 1.0f, 0.0f), a + glm::vec3(0.0f, 1.0f, 0.0f),
                     outward);
    }
    AddDiscFan(mesh, n, kHalf, kHalf, kUp);
    AddDiscFan(mesh, n, kHalf, -kHalf, -kUp);
    return mesh;
}

MeshData PrimitiveMeshes::Cone() {
    MeshData mesh;
    const int n = kRoundSegments;
    const glm::vec3 apex{0.0f, kHalf, 0.0f};
    for (int i = 0; i < n; ++i) {
        const glm::vec3 a = OnCircle(i, n, kHalf, -kHalf);
        const glm::vec3 b = OnCircle(i + 1, n, kHalf, -kHalf);
        mesh.AddFace(a, b, apex, (a + b) * glm::vec3(1.0f, 0.0f, 1.0f) + glm::vec3(0, 0.25f, 0));
    }
    AddDiscFan(mesh, n, kHalf, -kHalf, -kUp);
    return mesh;
}

MeshData PrimitiveMeshes::Sphere() {
    // An icosahedron, subdivided: even faces, no pinched poles.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& point : points) {
        point = glm::normalize(point);
    }
    std::vector<glm::ivec3> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Each level makes four faces of one, so two levels turn 20 faces into 320. Subdivide works on
    // the unit sphere, which is why the scaling by kHalf waits until the splitting is done.
    for (int level = 0; level < kSphereSubdivisions; ++level) {
        faces = Subdivide(points, faces);
    }
    MeshData mesh;
    for (const glm::ivec3& face : faces) {
        const glm::vec3 a = points[static_cast<std::size_t>(face.x)] * kHalf;
        const glm::vec3 b = points[static_cast<std::size_t>(face.y)] * kHalf;
        const glm::vec3 c = points[static_cast<std::size_t>(face.z)] * kHalf;
        // The sum of the corners points from the origin through the face's middle, which is
        // outward on a sphere centred there.
        mesh.AddFace(a, b, c, a + b + c);
    }
    return mesh;
}

MeshData PrimitiveMeshes::Disc() {
    MeshData mesh;
    AddDiscFan(mesh, kRoundSegments, kHalf, 0.0f, kUp);
    return mesh;
}

MeshData PrimitiveMeshes::Ring() {
    MeshData mesh;
    const int n = kRingSegments;
    for (int i = 0; i < n; ++i) {
        mesh.AddQuad(OnCircle(i, n, kRingInnerRadius, 0.0f), OnCircle(i, n, kHalf, 0.0f),
                     OnCircle(i + 1, n, kHalf, 0.0f), OnCircle(i + 1, n, kRingInnerRadius, 0.0f),
                     kUp);
    }
    return mesh;
}

MeshData PrimitiveMeshes::Plane() {
    MeshData mesh;
    mesh.AddQuad({-kHalf, 0.0f, -kHalf}, {kHalf, 0.0f, -kHalf}, {kHalf, 0.0f, kHalf},
                 {-kHalf, 0.0f, kHalf}, kUp);
    return mesh;
}

}  // namespace nw
