#pragma once
// Adds child nodes and meshes the same way to an object template or to the scene being
// loaded, so a model is written once whichever it ends up in.

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"

namespace nw {

class Material;
class MaterialPalette;
class Scene;
class Template;

class NodeMaker {
  public:
    NodeMaker(Template& target, const MaterialPalette& palette);
    NodeMaker(Scene& target, const MaterialPalette& palette);

    // An empty node (a pivot or a group) under `parent`.
    GameObject& Node(GameObject& parent, std::string name,
                     const glm::vec3& position = glm::vec3(0.0f));
    // A node that draws one of the primitive meshes at the given size, in a palette material.
    GameObject& Mesh(GameObject& parent, std::string name, std::string_view mesh,
                     std::string_view material, const glm::vec3& position, const glm::vec3& size);

    const MaterialPalette& palette() const { return palette_; }

  private:
    Template* template_ = nullptr;
    Scene* scene_ = nullptr;
    const MaterialPalette& palette_;
};

}  // namespace nw
