#include "scene/SceneryBuilder.h"

#include "board/Blink.h"
#include "board/Chirp.h"
#include "board/TreeBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "scene/MeshNames.h"
#include "scene/NodeMaker.h"
#include "scene/SceneAssets.h"
#include "scene/SceneTuning.h"

namespace nw {

namespace {
// The middle of the board: cells run from 0 to 144 plus the 15-unit width of the last tile.
constexpr float kPondMiddle = 4.5f * tuning::kSpacing + tuning::kCellCentre;
}  // namespace

GameObject& SceneryBuilder::Build(Scene& scene, const SceneAssets& assets) {
    NodeMaker make(scene, assets.palette());
    GameObject& floor = Floor(scene, assets);
    GameObject& scenery = scene.CreateObject("Scenery");
    Banks(make, scenery);
    // Small trees on the banks, each farther from the pond than it is tall, so that from no
    // corner the camera looks from does one stand in front of a tile.
    Tree(make, scenery, {-60.0f, 0.0f, 30.0f}, 0.6f);
    Tree(make, scenery, {-55.0f, 0.0f, 120.0f}, 0.7f);
    Tree(make, scenery, {215.0f, 0.0f, 60.0f}, 0.65f);
    Tree(make, scenery, {70.0f, 0.0f, 220.0f}, 0.75f);
    Tree(make, scenery, {190.0f, 0.0f, 215.0f}, 0.5f);
    Frog(make, scenery, assets, {-16.0f, 0.0f, 70.0f});
    Songbird(make, scenery, assets, {215.0f, 18.5f, 60.0f});  // on the third tree's canopy
    return floor;
}

// The pond floor lies under the whole board; the level picks its material.
GameObject& SceneryBuilder::Floor(Scene& scene, const SceneAssets& assets) {
    GameObject& floor = scene.CreateObject("Floor");
    floor.SetLocalPosition({kPondMiddle, -8.0f, kPondMiddle});
    floor.SetLocalScale({200.0f, 1.0f, 200.0f});
    floor.AddComponent<MeshRenderer>(std::string(mesh::kPlane), assets.floorMaterials().front());
    return floor;
}

void SceneryBuilder::Banks(NodeMaker& make, GameObject& scenery) {
    GameObject& banks = make.Node(scenery, "Banks");
    const float reach = 5.0f * tuning::kSpacing + 40.0f;
    make.Mesh(banks, "North", mesh::kCube, "bank", {kPondMiddle, -2.0f, kPondMiddle + reach},
              {300.0f, 4.0f, 60.0f});
    make.Mesh(banks, "South", mesh::kCube, "bank", {kPondMiddle, -2.0f, kPondMiddle - reach},
              {300.0f, 4.0f, 60.0f});
    make.Mesh(banks, "East", mesh::kCube, "bank", {kPondMiddle + reach, -2.0f, kPondMiddle},
              {60.0f, 4.0f, 180.0f});
    make.Mesh(banks, "West", mesh::kCube, "bank", {kPondMiddle - reach, -2.0f, kPondMiddle},
              {60.0f, 4.0f, 180.0f});
}

void SceneryBuilder::Tree(NodeMaker& make, GameObject& scenery, const glm::vec3& position,
                          float size) {
    GameObject& tree = make.Node(scenery, "Tree", position);
    tree.SetLocalScale(glm::vec3(size));
    tree.AddComponent<TreeBehaviour>();
    make.Mesh(tree, "Trunk", mesh::kCylinder, "tree_trunk", {0.0f, 12.0f, 0.0f},
              {5.0f, 24.0f, 5.0f});
    make.Mesh(tree, "Canopy", mesh::kSphere, "tree_leaves", {0.0f, 30.0f, 0.0f},
              {26.0f, 20.0f, 26.0f});
    make.Mesh(tree, "Crown", mesh::kSphere, "tree_leaves", {4.0f, 40.0f, -2.0f},
              {16.0f, 12.0f, 16.0f});
}

// A frog on the bank; its eyelids close when it blinks.
void SceneryBuilder::Frog(NodeMaker& make, GameObject& scenery, const SceneAssets& assets,
                          const glm::vec3& position) {
    GameObject& frog = make.Node(scenery, "Frog", position);
    frog.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // facing the pond
    make.Mesh(frog, "Body", mesh::kSphere, "frog", {0.0f, 2.5f, 0.0f}, {7.0f, 5.0f, 8.0f});
    make.Mesh(frog, "EyeLeft", mesh::kSphere, "eye", {-1.8f, 5.2f, 2.5f}, glm::vec3(1.6f));
    make.Mesh(frog, "EyeRight", mesh::kSphere, "eye", {1.8f, 5.2f, 2.5f}, glm::vec3(1.6f));
    GameObject& lids = make.Node(frog, "Eyelids");
    make.Mesh(lids, "LidLeft", mesh::kSphere, "frog_lid", {-1.8f, 5.3f, 2.5f}, glm::vec3(1.8f));
    make.Mesh(lids, "LidRight", mesh::kSphere, "frog_lid", {1.8f, 5.3f, 2.5f}, glm::vec3(1.8f));
    lids.SetActive(false);
    auto& animator = frog.AddComponent<Animator>(assets.animations().blinker());
    frog.AddComponent<Blink>().animator = animator;
}

// A songbird in a tree by the pond; its throat puffs and its beak opens when it chirps.
void SceneryBuilder::Songbird(NodeMaker& make, GameObject& scenery, const SceneAssets& assets,
                              const glm::vec3& position) {
    GameObject& bird = make.Node(scenery, "Songbird", position);
    bird.SetLocalEulerAngles({0.0f, 250.0f, 0.0f});
    make.Mesh(bird, "Body", mesh::kSphere, "songbird", {0.0f, 2.5f, 0.0f}, {3.5f, 3.5f, 4.5f});
    make.Mesh(bird, "Head", mesh::kSphere, "songbird", {0.0f, 5.0f, 1.8f}, glm::vec3(2.6f));
    make.Mesh(bird, "Beak", mesh::kCone, "beak", {0.0f, 5.0f, 3.4f}, {0.7f, 1.2f, 0.7f})
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // pointing ahead; the chirp clip opens it
    make.Mesh(bird, "Throat", mesh::kSphere, "songbird_throat", {0.0f, 3.8f, 2.2f},
              glm::vec3(2.0f));
    auto& animator = bird.AddComponent<Animator>(assets.animations().chirper());
    bird.AddComponent<Chirp>().animator = animator;
}

}  // namespace nw
