/*
 * Assembles the bird as a tree of nodes and wires the player controller to it. Build nests a model
 * under the root and a body under the model, then has the helpers hang the looks, wings, two eggs
 * and accessories on that body, so they follow when it moves. The nodes the helpers return end up
 * in the controller's fields. Names and nesting matter as much as positions, because animation
 * tracks find their targets by path.
 */
#include "scene/BirdBuilder.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "flow/GameManager.h"
#include "platform/core/Animator.h"
#include "platform/core/BlobShadow.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "player/PlayerController.h"
#include "scene/MeshNames.h"
#include "scene/NodeMaker.h"
#include "scene/SceneAssets.h"
#include "scene/SceneTuning.h"

namespace nw {

PlayerController& BirdBuilder::Build(Scene& scene, const SceneAssets& assets, GameManager& gm,
                                     GameObject& gridHandle) {
    NodeMaker make(scene, assets.palette());
    GameObject& bird = scene.CreateObject("Player");
    // The bird stands at its cell's corner like every board piece; the model, centred in the
    // cell, turns about its own middle.
    GameObject& model = make.Node(bird, "Model", {tuning::kCellCentre, 0.0f, tuning::kCellCentre});
    model.AddComponent<BlobShadow>(5.0f);
    GameObject& body = make.Node(model, "Body");
    Looks(make, body);
    GameObject& wings = Wings(make, body);
    GameObject& egg = CarriedEgg(make, body, "Egg", 8.5f, -3.5f);
    GameObject& fakeEgg = CarriedEgg(make, body, "FakeEgg", 7.0f, -1.0f);
    GameObject& accessories = Accessories(make, body);

    auto& pc = bird.AddComponent<PlayerController>();
    // Track paths start below the animator's own object: this one reaches the body as
    // "Model/Body", while the one on Accessories starts at "Halo" or "Crown".
    bird.AddComponent<Animator>(assets.animations().bird());
    pc.gm = gm;
    pc.playerModelTrans = model;
    pc.accessAnimator = accessories.AddComponent<Animator>(assets.animations().accessories());
    pc.playerEgg = egg;
    pc.playerWings = wings;
    // child(0) is the shell that CarriedEgg puts under the pivot, so nothing may be added to the
    // pivot ahead of it.
    pc.playerEggRenderer = egg.child(0).GetComponent<MeshRenderer>();
    pc.playerFakeEggRenderer = fakeEgg.child(0).GetComponent<MeshRenderer>();
    pc.gridOrigin = gridHandle;
    pc.camRotStep = tuning::kCamRotStep;
    return pc;
}

void BirdBuilder::Looks(NodeMaker& make, GameObject& body) {
    make.Mesh(body, "Torso", mesh::kSphere, "feathers", {0.0f, 4.0f, 0.0f}, {7.0f, 6.0f, 8.0f});
    make.Mesh(body, "Head", mesh::kSphere, "feathers", {0.0f, 8.5f, 3.0f}, glm::vec3(4.5f));
    make.Mesh(body, "Beak", mesh::kCone, "beak", {0.0f, 8.3f, 5.8f}, {1.4f, 2.2f, 1.4f})
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the cone points the way the bird faces
    make.Mesh(body, "EyeLeft", mesh::kSphere, "eye", {-1.6f, 9.3f, 4.6f}, glm::vec3(0.8f));
    make.Mesh(body, "EyeRight", mesh::kSphere, "eye", {1.6f, 9.3f, 4.6f}, glm::vec3(0.8f));
    // The beak's 90 degrees swing the cone's tip from up to straight ahead; -110 swings it
    // backwards and 20 degrees past level, so the tail droops.
    make.Mesh(body, "Tail", mesh::kCone, "feathers", {0.0f, 5.0f, -4.5f}, {2.5f, 3.0f, 1.2f})
        .SetLocalEulerAngles({-110.0f, 0.0f, 0.0f});
}

GameObject& BirdBuilder::Wings(NodeMaker& make, GameObject& body) {
    GameObject& wings = make.Node(body, "Wings");
    // Each wing turns about its shoulder.
    GameObject& left = make.Node(wings, "LeftWing", {-3.4f, 5.5f, 0.0f});
    // The mesh sits off the shoulder pivot, so turning LeftWing swings the feathers in an arc
    // instead of spinning them in place. The right wing mirrors the x values and keeps the rest.
    make.Mesh(left, "Feathers", mesh::kSphere, "feathers", {-1.2f, -0.5f, -0.5f},
              {1.5f, 3.5f, 6.0f});
    GameObject& right = make.Node(wings, "RightWing", {3.4f, 5.5f, 0.0f});
    make.Mesh(right, "Feathers", mesh::kSphere, "feathers", {1.2f, -0.5f, -0.5f},
              {1.5f, 3.5f, 6.0f});
    return wings;
}

// A pivot with the egg's shell, its renderer, as child 0; hidden until a clip shows it.
GameObject& BirdBuilder::CarriedEgg(NodeMaker& make, GameObject& body, const char* name,
                                    float height, float back) {
    GameObject& pivot = make.Node(body, name, {0.0f, height, back});
    make.Mesh(pivot, "Shell", mesh::kSphere, "egg_0", glm::vec3(0.0f), {3.2f, 4.0f, 3.2f});
    // Hiding the pivot hides the shell with it, so the shell itself stays active and one switch is
    // enough to show the egg.
    pivot.SetActive(false);
    return pivot;
}

GameObject& BirdBuilder::Accessories(NodeMaker& make, GameObject& body) {
    GameObject& accessories = make.Node(body, "Accessories");
    // Halo and crown are hidden one by one; their parent, which carries the accessory animator,
    // stays active.
    make.Mesh(accessories, "Halo", mesh::kRing, "halo", {0.0f, 12.5f, 2.5f}, {5.0f, 1.0f, 5.0f})
        .SetActive(false);
    GameObject& crown = make.Node(accessories, "Crown", {0.0f, 9.0f, 1.5f});
    make.Mesh(crown, "Band", mesh::kCylinder, "crown_gold", {0.0f, 2.2f, 0.0f}, {3.4f, 1.4f, 3.4f});
    for (int point = 0; point < 5; ++point) {
        // Five points spaced 360 / 5 = 72 degrees apart on a circle of radius 1.5. Point 0 lands
        // at x 0, z 1.5, the front of the crown; point 1 at about x 1.43, z 0.46.
        const float angle = glm::radians(72.0f * static_cast<float>(point));
        make.Mesh(crown, "Point" + std::to_string(point), mesh::kCone, "crown_gold",
                  {1.5f * std::sin(angle), 3.5f, 1.5f * std::cos(angle)}, {0.7f, 1.2f, 0.7f});
    }
    crown.SetActive(false);
    return accessories;
}

}  // namespace nw
