/*
 * Lets one piece of model-building code fill either an object template or a loading scene. The
 * constructor chosen fixes the target for the object's life, and Mesh goes through Node, so the
 * choice is made in a single place.
 */
#include "scene/NodeMaker.h"

#include <cassert>

#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "scene/MaterialPalette.h"

namespace nw {

NodeMaker::NodeMaker(Template& target, const MaterialPalette& palette)
    : template_(&target), palette_(palette) {}

NodeMaker::NodeMaker(Scene& target, const MaterialPalette& palette)
    : scene_(&target), palette_(palette) {}

GameObject& NodeMaker::Node(GameObject& parent, std::string name, const glm::vec3& position) {
    // Exactly one target pointer is set, so a null template means the scene is there. Only one
    // branch runs, so the name is moved once.
    GameObject& node = template_ ? template_->AddChild(std::move(name), &parent)
                                 : scene_->CreateObject(std::move(name), &parent);
    node.SetLocalPosition(position);
    return node;
}

GameObject& NodeMaker::Mesh(GameObject& parent, std::string name, std::string_view mesh,
                            std::string_view material, const glm::vec3& position,
                            const glm::vec3& size) {
    GameObject& node = Node(parent, std::move(name), position);
    // The size is the node's scale, so children added under a mesh are stretched with it.
    node.SetLocalScale(size);
    node.AddComponent<MeshRenderer>(std::string(mesh), palette_.Get(material));
    return node;
}

}  // namespace nw
