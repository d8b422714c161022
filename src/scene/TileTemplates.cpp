#include "scene/TileTemplates.h"

#include "board/BoulderBehaviour.h"
#include "board/LogBehaviour.h"
#include "board/PadBehaviour.h"
#include "board/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/BlobShadow.h"
#include "rules/CellKind.h"
#include "scene/AnimationLibrary.h"
#include "scene/MeshNames.h"
#include "scene/NodeMaker.h"
#include "scene/SceneTuning.h"

namespace nw {

namespace {

constexpr float kC = tuning::kCellCentre;
constexpr float kW = tuning::kTileWidth;

glm::vec3 AtCentre(float height) {
    return {kC, height, kC};
}

// A tile's template carries the tag its kind of cell starts with.
std::unique_ptr<Template> Tagged(const char* name, rules::CellKind kind) {
    auto made = std::make_unique<Template>(name);
    made->root().SetTag(std::string(rules::TagName(rules::BuiltTag(kind))));
    return made;
}

}  // namespace

TileTemplates::TileTemplates(const MaterialPalette& palette, const AnimationLibrary& animations) {
    tiles_.push_back(Water(palette));
    tiles_.push_back(Start(palette));
    tiles_.push_back(Target(palette, animations));
    tiles_.push_back(Grass(palette, animations));
    tiles_.push_back(Rock(palette));
    tiles_.push_back(Pad(palette, animations));
    tiles_.push_back(Block(palette));
    tiles_.push_back(Log(palette, animations, 1));
    tiles_.push_back(Log(palette, animations, 2));
    tiles_.push_back(Log(palette, animations, 3));
    tiles_.push_back(BoulderCell(palette));
    tiles_.push_back(Sand(palette));
    boulder_ = Boulder(palette, animations);
}

std::vector<const Template*> TileTemplates::all() const {
    std::vector<const Template*> pointers;
    for (const Made& made : tiles_) {
        pointers.push_back(made.get());
    }
    return pointers;
}

GameObject& TileTemplates::Ground(NodeMaker& make, GameObject& root, const char* material) {
    return make.Mesh(root, "Ground", mesh::kCube, material, AtCentre(-1.5f), {kW, 3.0f, kW});
}

void TileTemplates::WaterSurface(NodeMaker& make, GameObject& root) {
    make.Mesh(root, "Surface", mesh::kPlane, "water_surface", AtCentre(0.0f), {16.0f, 1.0f, 16.0f});
}

void TileTemplates::BoulderShape(NodeMaker& make, GameObject& holder) {
    make.Mesh(holder, "RockShape", mesh::kSphere, "boulder", {0.0f, 6.0f, 0.0f},
              {13.0f, 12.0f, 13.0f});
    make.Mesh(holder, "Moss", mesh::kSphere, "leaf", {-3.0f, 10.5f, 2.0f}, {5.0f, 2.0f, 4.0f});
}

TileTemplates::Made TileTemplates::Water(const MaterialPalette& palette) {
    auto made = Tagged("tile_water", rules::CellKind::Water);
    NodeMaker make(*made, palette);
    WaterSurface(make, made->root());
    return made;
}

TileTemplates::Made TileTemplates::Start(const MaterialPalette& palette) {
    auto made = Tagged("tile_start", rules::CellKind::Start);
    NodeMaker make(*made, palette);
    Ground(make, made->root(), "rock");
    make.Mesh(made->root(), "StartMarker", mesh::kDisc, "start_marker", AtCentre(0.1f),
              {8.0f, 1.0f, 8.0f});
    return made;
}

// The nest: its "Glow" shows while the flag "Ready" is set.
TileTemplates::Made TileTemplates::Target(const MaterialPalette& palette,
                                          const AnimationLibrary& animations) {
    auto made = Tagged("tile_target", rules::CellKind::Nest);
    NodeMaker make(*made, palette);
    GameObject& root = made->root();
    Ground(make, root, "rock");
    make.Mesh(root, "Nest", mesh::kCylinder, "nest", AtCentre(1.25f), {11.0f, 2.5f, 11.0f});
    make.Mesh(root, "Hollow", mesh::kDisc, "turf_soil", AtCentre(2.55f), {8.0f, 1.0f, 8.0f});
    make.Mesh(root, "Glow", mesh::kDisc, "nest_glow", AtCentre(2.7f), {12.0f, 1.0f, 12.0f})
        .SetActive(false);
    root.AddComponent<Animator>(animations.nest());
    return made;
}

// Grass: child 0 is the turf the tile shrinks while sinking; child 1 the seed that pops up.
TileTemplates::Made TileTemplates::Grass(const MaterialPalette& palette,
                                         const AnimationLibrary& animations) {
    auto made = Tagged("tile_grass", rules::CellKind::Grass);
    NodeMaker make(*made, palette);
    GameObject& root = made->root();
    GameObject& turf = make.Node(root, "Turf", AtCentre(0.0f));
    make.Mesh(turf, "TurfTop", mesh::kCube, "grass", {0.0f, -0.5f, 0.0f}, {kW, 1.0f, kW});
    make.Mesh(turf, "TurfSoil", mesh::kCube, "turf_soil", {0.0f, -2.0f, 0.0f},
              {kW - 1.0f, 2.0f, kW - 1.0f});
    GameObject& seed = make.Node(root, "Seed", AtCentre(0.0f));
    make.Mesh(seed, "Kernel", mesh::kSphere, "seed", {0.0f, 1.5f, 0.0f}, {2.4f, 3.0f, 2.4f});
    make.Mesh(seed, "Sprout", mesh::kCone, "leaf", {0.0f, 3.6f, 0.0f}, {1.0f, 1.5f, 1.0f});
    seed.SetActive(false);
    root.AddComponent<TileBehaviour>(tuning::kTileScaleSpeed);
    root.AddComponent<Animator>(animations.grass());
    return made;
}

TileTemplates::Made TileTemplates::Rock(const MaterialPalette& palette) {
    auto made = Tagged("tile_rock", rules::CellKind::Rock);
    NodeMaker make(*made, palette);
    Ground(make, made->root(), "rock");
    make.Mesh(made->root(), "Pebble", mesh::kSphere, "stone_block", {4.0f, 0.5f, 11.0f},
              {2.5f, 1.2f, 2.0f});
    return made;
}

// A lily pad floats on open water; the "Pad" node is what dips.
TileTemplates::Made TileTemplates::Pad(const MaterialPalette& palette,
                                       const AnimationLibrary& animations) {
    auto made = Tagged("tile_pad", rules::CellKind::Pad);
    NodeMaker make(*made, palette);
    GameObject& root = made->root();
    WaterSurface(make, root);
    GameObject& pad = make.Node(root, "Pad", AtCentre(0.0f));
    make.Mesh(pad, "Leaf", mesh::kCylinder, "lily_pad", {0.0f, 0.3f, 0.0f}, {14.0f, 0.6f, 14.0f});
    make.Mesh(pad, "Flower", mesh::kSphere, "lily_flower", {3.0f, 1.2f, 2.0f}, {2.5f, 2.0f, 2.5f});
    root.AddComponent<PadBehaviour>();
    root.AddComponent<Animator>(animations.pad());
    return made;
}

TileTemplates::Made TileTemplates::Block(const MaterialPalette& palette) {
    auto made = Tagged("tile_block", rules::CellKind::Block);
    NodeMaker make(*made, palette);
    Ground(make, made->root(), "stone_block");
    make.Mesh(made->root(), "Stone", mesh::kCube, "stone_block", AtCentre(6.0f),
              {14.0f, 12.0f, 14.0f});
    return made;
}

// A standing log. The log behaviour finds its pivots by child index: the base pivot is child 0
// of child 0 ("Ground/BasePivot"), the model pivot child 0 of child 0 of that
// ("Fall/ModelPivot"). The fall clip pitches "Fall", between the two, so the log tips the way
// the base pivot faces; the model pivot's own turn only spins the trunk about its length.
TileTemplates::Made TileTemplates::Log(const MaterialPalette& palette,
                                       const AnimationLibrary& animations, int height) {
    auto made = Tagged(height == 1   ? "tile_log_1"
                       : height == 2 ? "tile_log_2"
                                     : "tile_log_3",
                       rules::CellKind::Log);
    NodeMaker make(*made, palette);
    GameObject& root = made->root();
    GameObject& ground = make.Node(root, "Ground", AtCentre(0.0f));
    GameObject& basePivot = make.Node(ground, "BasePivot");
    GameObject& fall = make.Node(basePivot, "Fall");
    GameObject& modelPivot = make.Node(fall, "ModelPivot");
    // Felled, the trunk reaches the middle of the height-th tile beyond its own.
    const float length = static_cast<float>(tuning::kSpacing * height) + 3.0f;
    make.Mesh(modelPivot, "Trunk", mesh::kCylinder, "bark", {0.0f, length / 2.0f, 0.0f},
              {6.0f, length, 6.0f});
    make.Mesh(modelPivot, "TopRings", mesh::kDisc, "log_rings", {0.0f, length + 0.05f, 0.0f},
              {5.5f, 1.0f, 5.5f});
    make.Mesh(ground, "Slab", mesh::kCube, "rock", {0.0f, -1.5f, 0.0f}, {kW, 3.0f, kW});
    root.AddComponent<LogBehaviour>(height);
    root.AddComponent<Animator>(animations.log());
    return made;
}

// A boulder cell: rock ground, and a stand-in boulder that shows where the boulder starts
// while the level is edited; board construction hides it and places the real boulder.
TileTemplates::Made TileTemplates::BoulderCell(const MaterialPalette& palette) {
    auto made = Tagged("tile_boulder", rules::CellKind::Boulder);
    NodeMaker make(*made, palette);
    Ground(make, made->root(), "rock");
    GameObject& standIn = make.Node(made->root(), "StandIn", AtCentre(0.0f));
    BoulderShape(make, standIn);
    return made;
}

TileTemplates::Made TileTemplates::Sand(const MaterialPalette& palette) {
    auto made = Tagged("tile_sand", rules::CellKind::Sand);
    NodeMaker make(*made, palette);
    Ground(make, made->root(), "sand");
    return made;
}

// The boulder itself: "Rock" is the node its sink clip moves.
TileTemplates::Made TileTemplates::Boulder(const MaterialPalette& palette,
                                           const AnimationLibrary& animations) {
    auto made = std::make_unique<Template>("boulder");
    NodeMaker make(*made, palette);
    GameObject& root = made->root();
    GameObject& rock = make.Node(root, "Rock", AtCentre(0.0f));
    rock.AddComponent<BlobShadow>(6.5f);
    BoulderShape(make, rock);
    root.AddComponent<BoulderBehaviour>();
    root.AddComponent<Animator>(animations.boulder());
    return made;
}

}  // namespace nw
