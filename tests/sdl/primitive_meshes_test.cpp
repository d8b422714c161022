/*
 * Checks mesh data and draw lists on the CPU, with no window or GL context. The first tests build
 * each primitive by name and walk its triangles, comparing size, centring, winding and normals.
 * The fixture then fills a scene with objects, and one Collect call turns that scene into mesh
 * items and ground shadows for the tests to read. Objects are added and switched on or off first,
 * then FinishLoading runs, then Collect.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/BlobShadow.h"
#include "platform/core/Material.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/PrimitiveMeshes.h"

namespace nw {
namespace {

// Starts inside out, so the first vertex replaces both corners. Without vertices max would stay
// below min and the sizes would come out negative.
struct Extent {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Extent ExtentOf(const MeshData& mesh) {
    Extent extent;
    for (const MeshVertex& vertex : mesh.vertices) {
        extent.min = glm::min(extent.min, vertex.position);
        extent.max = glm::max(extent.max, vertex.position);
    }
    return extent;
}

// Every primitive: one unit across, centred, low-poly, each face's stored normal agreeing
// with its winding (counter-clockwise around it) and, for the solids, pointing away from the
// centre; the flat ones face up.
TEST(PrimitiveMeshes, AreUnitSizedCentredLowPolyAndWoundOutward) {
    struct Case {
        std::string_view name;
        bool solid;
        std::size_t maxTriangles;
    };
    const Case cases[] = {{"cube", true, 12}, {"cylinder", true, 64}, {"sphere", true, 320},
                          {"cone", true, 32}, {"disc", false, 16},    {"ring", false, 48},
                          {"plane", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const int index = PrimitiveMeshes::IndexOf(c.name);
        ASSERT_GE(index, 0);
        const MeshData mesh = PrimitiveMeshes::Build(index);
        // An empty mesh must stop here: the extent would be meaningless and the face loop below
        // would pass without looking at anything.
        ASSERT_GT(mesh.triangleCount(), 0u);
        EXPECT_LE(mesh.triangleCount(), c.maxTriangles);
        const Extent extent = ExtentOf(mesh);
        EXPECT_NEAR(extent.max.x - extent.min.x, 1.0f, 1e-3f);
        EXPECT_NEAR(extent.max.z - extent.min.z, 1.0f, 1e-3f);
        EXPECT_NEAR(extent.max.y - extent.min.y, c.solid ? 1.0f : 0.0f, 1e-3f);
        EXPECT_NEAR(extent.max.x + extent.min.x, 0.0f, 1e-3f);
        EXPECT_NEAR(extent.max.y + extent.min.y, 0.0f, 1e-3f);
        // Vertices come as unshared triples, three to a face, so i / 3 is the face number in the
        // failure messages.
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
            const glm::vec3& a = mesh.vertices[i].position;
            const glm::vec3& b = mesh.vertices[i + 1].position;
            const glm::vec3& cc = mesh.vertices[i + 2].position;
            const glm::vec3 normal = mesh.vertices[i].normal;
            // The cross product points to the side from which a, b, cc run counter-clockwise. A
            // positive dot product means the stored normal lies on that side; only the face's
            // first vertex is asked.
            ASSERT_GT(glm::dot(glm::cross(b - a, cc - a), normal), 0.0f) << "face " << i / 3;
            const glm::vec3 centre = (a + b + cc) / 3.0f;
            if (c.solid) {
                // The solids are centred on the origin, so a face's centre is also the direction
                // from the middle out to it, and an outward normal must agree with that direction.
                ASSERT_GT(glm::dot(centre, normal), 0.0f) << "face " << i / 3;
            } else {
                ASSERT_NEAR(normal.y, 1.0f, 1e-5f) << "face " << i / 3;
            }
        }
    }
}

TEST(PrimitiveMeshes, UnknownNamesHaveNoIndex) {
    EXPECT_EQ(PrimitiveMeshes::IndexOf("teapot"), -1);
    EXPECT_EQ(PrimitiveMeshes::IndexOf(""), -1);
    EXPECT_EQ(PrimitiveMeshes::IndexOf("Cube"), -1);  // names are exact
}

class DrawListTest : public ::testing::Test {
  protected:
    GameObject& Add(const std::string& name, std::string mesh, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.AddComponent<MeshRenderer>(std::move(mesh), material);
        return object;
    }

    Scene scene{Services{}};
    std::shared_ptr<Material> material = std::make_shared<Material>("m");
};

// Seven objects go in and two come out. The others drop out for one reason each: inactive, under
// an inactive parent, renderer disabled, mesh name unknown, no material.
TEST_F(DrawListTest, DrawsOnlyActiveEnabledPrimitivesWithTheirWorldMatrices) {
    GameObject& parent = Add("parent", "cube");
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    GameObject& child = Add("child", "sphere", &parent);
    child.SetLocalPosition({0.0f, 2.0f, 0.0f});
    GameObject& hidden = Add("hidden", "cube");
    hidden.SetActive(false);
    Add("underHidden", "cube", &hidden);
    Add("disabled", "cube").GetComponent<MeshRenderer>()->SetEnabled(false);
    Add("unknown", "teapot");
    scene.CreateObject("noMaterial").AddComponent<MeshRenderer>("cube");
    scene.FinishLoading();

    DrawList list;
    list.Collect(scene, 0.0f);
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[0].mesh, PrimitiveMeshes::IndexOf("cube"));
    EXPECT_EQ(list.items()[1].mesh, PrimitiveMeshes::IndexOf("sphere"));
    // Column 3 of the world matrix is the translation: the parent's (10, 0, 0) plus the child's
    // own (0, 2, 0).
    EXPECT_EQ(glm::vec3(list.items()[1].world[3]), glm::vec3(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(list.items()[1].world, child.worldMatrix());
    EXPECT_EQ(list.unknownMeshes(), std::set<std::string>{"teapot"});
    EXPECT_TRUE(list.TakeNewUnknown());
    // The second pass meets "teapot" again, but the name was already reported, so the flag must
    // stay down.
    list.Collect(scene, 0.0f);
    EXPECT_FALSE(list.TakeNewUnknown()) << "an unknown name is news only once";
}

TEST_F(DrawListTest, ShadowsLieOnTheGroundUnderTheirObjects) {
    GameObject& bird = scene.CreateObject("bird");
    bird.SetLocalPosition({30.0f, 7.0f, 45.0f});
    bird.AddComponent<BlobShadow>(5.0f);
    GameObject& egg = scene.CreateObject("egg");
    egg.AddComponent<BlobShadow>(2.0f).SetEnabled(false);
    scene.FinishLoading();

    DrawList list;
    list.Collect(scene, 0.25f);
    ASSERT_EQ(list.shadows().size(), 1u);
    // The height is the 0.25 handed to Collect, not the bird's 7; x and z follow the bird.
    EXPECT_EQ(list.shadows()[0].centre, glm::vec3(30.0f, 0.25f, 45.0f));
    EXPECT_EQ(list.shadows()[0].radius, 5.0f);
}

}  // namespace
}  // namespace nw
