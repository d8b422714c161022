/*
 * Fills a name-to-material map once, in the constructor, from a fixed list of colours and then
 * from the egg colours. After that the map is only read: Get hands out the shared pointer stored
 * under a name, so two renderers asking for the same name wear the same Material object. The names
 * are the keys the rest of the scene looks up, so a renamed entry here is no longer found under
 * its old name.
 */
#include "scene/MaterialPalette.h"

#include <cassert>

#include "scene/SceneColors.h"

namespace nw {

using colors::Rgb;

MaterialPalette::MaterialPalette() {
    // The pond floors a level can choose.
    Add("pond_clear", Rgb(92, 170, 196));
    Add("pond_deep", Rgb(28, 74, 120));
    Add("pond_dusk", Rgb(112, 84, 132));
    Add("pond_moss", Rgb(70, 124, 84));
    // Tiles.
    Add("water_surface", {0.55f, 0.8f, 0.92f, 0.35f}, MaterialKind::Water);
    Add("rock", Rgb(138, 134, 126));
    Add("stone_block", Rgb(104, 102, 110));
    Add("start_marker", Rgb(250, 246, 226));
    Add("grass", Rgb(104, 176, 72));
    Add("turf_soil", Rgb(112, 84, 56));
    Add("seed", Rgb(240, 200, 96));
    Add("lily_pad", Rgb(64, 150, 80));
    Add("lily_flower", Rgb(246, 170, 200));
    Add("nest", Rgb(150, 108, 62));
    Add("nest_glow", {1.0f, 0.92f, 0.55f, 0.6f});
    Add("bark", Rgb(122, 82, 48));
    Add("log_rings", Rgb(214, 176, 120));
    Add("sand", Rgb(226, 206, 150));
    Add("boulder", Rgb(120, 116, 112));
    // Items.
    Add("seed_bag", Rgb(196, 160, 104));
    Add("apple", Rgb(214, 48, 40));
    Add("leaf", Rgb(80, 160, 60));
    Add("crown_gold", colors::kCrown);
    // The bird and its things.
    Add("feathers", Rgb(250, 250, 246));
    Add("beak", Rgb(246, 150, 40));
    Add("eye", Rgb(24, 24, 28));
    Add("halo", {1.0f, 0.95f, 0.6f, 0.8f});
    // Effects.
    Add("ripple", {0.9f, 0.97f, 1.0f, 0.6f});
    Add("splash", {0.85f, 0.95f, 1.0f, 0.75f});
    // Scenery.
    Add("tree_trunk", Rgb(108, 76, 50));
    Add("tree_leaves", Rgb(60, 130, 70));
    Add("frog", Rgb(110, 170, 60));
    Add("frog_lid", Rgb(90, 140, 50));
    Add("songbird", Rgb(170, 110, 70));
    Add("songbird_throat", Rgb(236, 120, 70));
    Add("bank", Rgb(96, 140, 70));
    // The eggs, one per slot.
    for (std::size_t slot = 0; slot < colors::kEggs.size(); ++slot) {
        // The slot number is part of the key, so the colour at index 0 is found as egg_0, and a
        // colour appended to kEggs gets its material without another line here.
        Add("egg_" + std::to_string(slot), colors::kEggs[slot]);
    }
}

void MaterialPalette::Add(std::string name, const Color& color, MaterialKind kind) {
    // The name is copied into the material here and moved into the map key on the next line; in
    // the other order the material would get a moved-from name.
    auto material = std::make_shared<Material>(name, color, kind);
    // emplace keeps the entry already there, so adding a name twice leaves the first colour in
    // force.
    materials_.emplace(std::move(name), std::move(material));
}

const std::shared_ptr<Material>& MaterialPalette::Get(std::string_view name) const {
    const auto found = materials_.find(name);
    assert(found != materials_.end() && "the scene asks for a material the palette lacks");
    if (found == materials_.end()) {
        // With asserts compiled out, an unknown name gives a magenta material. It is static
        // because Get returns a reference, which must stay valid after the call.
        static const auto missing =
            std::make_shared<Material>("missing", Color{1.0f, 0.0f, 1.0f, 1.0f});
        return missing;
    }
    return found->second;
}

}  // namespace nw
