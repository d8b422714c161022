#pragma once
// What one frame draws, gathered from the scene without touching GL: every visible
// MeshRenderer with its world matrix and material, and every BlobShadow's spot on the ground.
//
// Visible = its object is active in the hierarchy, the renderer is enabled, it has a material
// and its mesh is one of the primitives (unknown names are listed, not drawn).

#include <set>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace nw {

class GameObject;
class Material;
class Scene;

struct DrawItem {
    int mesh = 0;  // PrimitiveMeshes index
    const Material* material = nullptr;
    glm::mat4 world{1.0f};
};

struct ShadowSpot {
    glm::vec3 centre{0.0f};  // world position dropped onto the ground plane
    float radius = 0.0f;
};

class DrawList {
  public:
    void Collect(const Scene& scene, float groundHeight);

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<ShadowSpot>& shadows() const { return shadows_; }
    // Mesh names met that are not primitives, over every Collect so far.
    const std::set<std::string>& unknownMeshes() const { return unknownMeshes_; }
    // True once when Collect met a new unknown name, so a caller can log it once.
    bool TakeNewUnknown();

  private:
    void Visit(const GameObject& object, const glm::mat4& parentWorld);
    void AddComponents(const GameObject& object, const glm::mat4& world);

    std::vector<DrawItem> items_;
    std::vector<ShadowSpot> shadows_;
    std::set<std::string> unknownMeshes_;
    bool newUnknown_ = false;
    float groundHeight_ = 0.0f;
};

}  // namespace nw
