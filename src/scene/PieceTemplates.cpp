/*
 * Builds the templates for the pieces that appear on the board: three items, the egg, the ripple
 * and the dash splash. The constructor makes them all at once, each by its own method, which fills
 * a new template through a NodeMaker with primitive meshes in palette materials and then adds any
 * behaviour and animation. The object keeps ownership, and others read the results through
 * pointers or references, so it must outlive them.
 */
#include "scene/PieceTemplates.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "board/BoomBehaviour.h"
#include "board/EggBehaviour.h"
#include "board/RippleBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/BlobShadow.h"
#include "scene/AnimationLibrary.h"
#include "scene/EggOrderMarks.h"
#include "scene/MaterialPalette.h"
#include "scene/MeshNames.h"
#include "scene/NodeMaker.h"
#include "scene/SceneTuning.h"

namespace nw {

namespace {

// The roots stay at their origin and the visible parts are shifted by this much on x and z, so a
// piece placed by its cell's origin appears in the middle of the cell.
constexpr float kC = tuning::kCellCentre;

glm::vec3 AtCentre(float height) {
    return {kC, height, kC};
}

}  // namespace

PieceTemplates::PieceTemplates(const MaterialPalette& palette, const AnimationLibrary& animations)
    : items_{SeedBag(palette), Apple(palette), Crown(palette)},
      egg_(Egg(palette, animations)),
      ripple_(Ripple(palette, animations)),
      splash_(Splash(palette, animations)) {}

// Returns pointers in the order seeds, apple, crown, which the editor manager receives as its item
// template array. Reordering items_ would change which item each index means. The pointers own
// nothing.
std::vector<const Template*> PieceTemplates::items() const {
    std::vector<const Template*> pointers;
    for (const Made& made : items_) {
        pointers.push_back(made.get());
    }
    return pointers;
}

PieceTemplates::Made PieceTemplates::SeedBag(const MaterialPalette& palette) {
    auto made = std::make_unique<Template>("item_seeds");
    made->root().SetTag("Seeds");
    NodeMaker make(*made, palette);
    // A group node carries the shift to the cell's centre, so the parts below use coordinates
    // measured from the middle of the cell at ground level. The sack is 6 high and centred at 3,
    // so it rests exactly on the ground.
    GameObject& bag = make.Node(made->root(), "Bag", AtCentre(0.0f));
    make.Mesh(bag, "Sack", mesh::kSphere, "seed_bag", {0.0f, 3.0f, 0.0f}, {6.0f, 6.0f, 6.0f});
    make.Mesh(bag, "Tie", mesh::kCylinder, "bark", {0.0f, 6.3f, 0.0f}, {2.0f, 1.0f, 2.0f});
    make.Mesh(bag, "Spill", mesh::kSphere, "seed", {3.5f, 0.6f, 2.0f}, {1.4f, 1.2f, 1.4f});
    return made;
}

// Same layout as the seed bag. The stalk spans 5.65 to 7.15 in height and the flesh ends at 6.0,
// so the stalk starts inside the fruit and leaves no gap.
PieceTemplates::Made PieceTemplates::Apple(const MaterialPalette& palette) {
    auto made = std::make_unique<Template>("item_apple");
    made->root().SetTag("Apple");
    NodeMaker make(*made, palette);
    GameObject& apple = make.Node(made->root(), "Fruit", AtCentre(0.0f));
    make.Mesh(apple, "Flesh", mesh::kSphere, "apple", {0.0f, 3.2f, 0.0f}, {6.0f, 5.6f, 6.0f});
    make.Mesh(apple, "Stalk", mesh::kCylinder, "bark", {0.0f, 6.4f, 0.0f}, {0.5f, 1.5f, 0.5f});
    make.Mesh(apple, "Leaf", mesh::kSphere, "leaf", {1.0f, 6.8f, 0.0f}, {2.0f, 0.4f, 1.0f});
    return made;
}

PieceTemplates::Made PieceTemplates::Crown(const MaterialPalette& palette) {
    auto made = std::make_unique<Template>("item_crown");
    made->root().SetTag("Crown");
    NodeMaker make(*made, palette);
    GameObject& crown = make.Node(made->root(), "Crown", AtCentre(0.0f));
    make.Mesh(crown, "Band", mesh::kCylinder, "crown_gold", {0.0f, 1.5f, 0.0f}, {7.0f, 3.0f, 7.0f});
    // Five points at 72 degree steps close the circle. Point 0 stands at (0, 4, 3) and point 1 at
    // about (2.85, 4, 0.93). A cone reaches down to 2.9 and the band up to 3.0, so the two overlap
    // slightly.
    for (int point = 0; point < 5; ++point) {
        const float angle = glm::radians(72.0f * static_cast<float>(point));
        make.Mesh(crown, "Point" + std::to_string(point), mesh::kCone, "crown_gold",
                  {3.0f * std::sin(angle), 4.0f, 3.0f * std::cos(angle)}, {1.4f, 2.2f, 1.4f});
    }
    return made;
}

// An egg: its shell, child 0, takes the slot's material; the animator pulses and sinks it.
PieceTemplates::Made PieceTemplates::Egg(const MaterialPalette& palette,
                                         const AnimationLibrary& animations) {
    auto made = std::make_unique<Template>("egg");
    NodeMaker make(*made, palette);
    // Must stay the first child added. Its egg_0 material is only the starting look, since the
    // marks component receives one material for each slot.
    GameObject& shell = make.Mesh(made->root(), "Shell", mesh::kSphere, "egg_0", AtCentre(3.5f),
                                  {5.0f, 6.5f, 5.0f});
    shell.AddComponent<BlobShadow>(3.5f);
    // Up to four dots on top of the shell: its place in the delivery order. Sizes and places
    // are in the shell's own (stretched) units: a dot is about one scene unit across.
    for (int dot = 0; dot < EggOrderMarks::kSlots; ++dot) {
        // The 45 degree offset puts the dots at the corners of a square, at 45, 135, 225 and 315
        // degrees.
        const float angle = glm::radians(90.0f * static_cast<float>(dot) + 45.0f);
        // The shell's scale of (5, 6.5, 5) turns 0.24 into 1.2 units outward and 0.43 into about
        // 2.8 units up. The dot's centre is about 0.49 from the shell's, just inside its surface
        // at 0.5, so roughly half of each dot shows.
        const glm::vec3 place{0.24f * std::sin(angle), 0.43f, 0.24f * std::cos(angle)};
        make.Mesh(shell, "Dot" + std::to_string(dot), mesh::kSphere, "eye", place,
                  {0.2f, 0.16f, 0.2f});
    }
    // Collects egg_0, egg_1 and so on in slot order, so an entry's index is its slot. The palette
    // needs a material of each name.
    std::vector<std::shared_ptr<Material>> slotMaterials;
    for (int slot = 0; slot < EggOrderMarks::kSlots; ++slot) {
        slotMaterials.push_back(palette.Get("egg_" + std::to_string(slot)));
    }
    made->root().AddComponent<EggOrderMarks>(std::move(slotMaterials));
    made->root().AddComponent<EggBehaviour>();
    made->root().AddComponent<Animator>(animations.egg());
    return made;
}

PieceTemplates::Made PieceTemplates::Ripple(const MaterialPalette& palette,
                                            const AnimationLibrary& animations) {
    auto made = std::make_unique<Template>("ripple");
    NodeMaker make(*made, palette);
    // Lifted 0.3 above the piece's base. The ring mesh is flat, so only the x and z sizes matter.
    make.Mesh(made->root(), "Ring", mesh::kRing, "ripple", AtCentre(0.3f), {3.0f, 1.0f, 3.0f});
    made->root().AddComponent<RippleBehaviour>();
    made->root().AddComponent<Animator>(animations.ripple());
    return made;
}

// The dash splash is placed at the bird's model, so it is centred on its own origin.
PieceTemplates::Made PieceTemplates::Splash(const MaterialPalette& palette,
                                            const AnimationLibrary& animations) {
    auto made = std::make_unique<Template>("splash");
    NodeMaker make(*made, palette);
    // The puff is 2 across and centred 2 up, so it spans heights 1 to 3 above the point where it
    // is placed.
    make.Mesh(made->root(), "Puff", mesh::kSphere, "splash", {0.0f, 2.0f, 0.0f}, glm::vec3(2.0f));
    made->root().AddComponent<BoomBehaviour>();
    made->root().AddComponent<Animator>(animations.splash());
    return made;
}

}  // namespace nw
