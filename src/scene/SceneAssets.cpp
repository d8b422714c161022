/*
 * Builds the templates first, then the lists, where an entry's position is its floor ID or egg
 * slot.
 */
#include "scene/SceneAssets.h"

#include <string>

#include "scene/SceneColors.h"
#include "scene/UiFactory.h"

namespace nw {

// Members initialise in declaration order, so the palette, animations and sprites exist before the
// templates built from them.
SceneAssets::SceneAssets()
    : tiles_(palette_, animations_),
      pieces_(palette_, animations_),
      levelButton_(UiFactory::LevelButtonTemplate(sprites_)) {
    for (const char* floor : {"pond_clear", "pond_deep", "pond_dusk", "pond_moss"}) {
        floorMaterials_.push_back(palette_.Get(floor));
    }
    for (int slot = 0; slot < kEggSlots; ++slot) {
        eggMaterials_.push_back(palette_.Get("egg_" + std::to_string(slot)));
        eggColors_.push_back(colors::kEggs[static_cast<std::size_t>(slot)]);
    }
    eggIconSprites_ = {sprites_.Get("egg_icon"), sprites_.Get("egg_icon_lost")};
}

}  // namespace nw
