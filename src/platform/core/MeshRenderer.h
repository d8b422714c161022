#pragma once
// Draws a mesh, known to the renderer by name, with a shared material. Hidden while the
// component is disabled (Component::SetEnabled) or its object inactive.

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Material.h"

namespace nw {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string mesh, std::shared_ptr<Material> material = {})
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  private:
    std::string mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace nw
