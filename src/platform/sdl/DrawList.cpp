/*
 * Walks the scene depth first from its roots, multiplying matrices on the way, and sorts enabled
 * components into mesh items and ground shadows. Each Collect replaces both lists, while unknown
 * mesh names build up across calls and their flag stays set until TakeNewUnknown clears it. Items
 * hold plain material pointers, so they must not be used after the materials are gone.
 */
#include "platform/sdl/DrawList.h"

#include "platform/core/BlobShadow.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/sdl/PrimitiveMeshes.h"

namespace nw {

void DrawList::Collect(const Scene& scene, float groundHeight) {
    items_.clear();
    shadows_.clear();
    groundHeight_ = groundHeight;
    const glm::mat4 identity(1.0f);
    for (const auto& root : scene.roots()) {
        Visit(*root, identity);
    }
}

bool DrawList::TakeNewUnknown() {
    const bool fresh = newUnknown_;
    newUnknown_ = false;
    return fresh;
}

// World matrices are built on the way down, once per node, rather than each node climbing to
// the root again.
void DrawList::Visit(const GameObject& object, const glm::mat4& parentWorld) {
    // Returning here drops the children too, which is why checking activeSelf alone is enough.
    if (!object.activeSelf() || object.destroyed()) {
        return;
    }
    const glm::mat4 world = parentWorld * object.localMatrix();
    AddComponents(object, world);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Visit(object.child(i), world);
    }
}

void DrawList::AddComponents(const GameObject& object, const glm::mat4& world) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.component(i);
        if (!component.enabled()) {
            continue;
        }
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(&component)) {
            const int mesh = PrimitiveMeshes::IndexOf(renderer->mesh());
            if (mesh < 0) {
                // The insert comes first because || would skip it once the flag is set, and the
                // name would go unlisted.
                newUnknown_ = unknownMeshes_.insert(renderer->mesh()).second || newUnknown_;
            } else if (renderer->material()) {
                items_.push_back({mesh, renderer->material().get(), world});
            }
        } else if (const auto* shadow = dynamic_cast<const BlobShadow*>(&component)) {
            if (shadow->radius() > 0.0f) {
                // An object at world position (2, 5, -1) over ground height 0 gets its spot at (2,
                // 0, -1).
                shadows_.push_back({{world[3].x, groundHeight_, world[3].z}, shadow->radius()});
            }
        }
    }
}

}  // namespace nw
