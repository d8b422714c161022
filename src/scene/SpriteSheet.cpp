/*
 * Builds one immutable sprite per listed name in the constructor; lookups then hand out shared
 * pointers from that fixed map.
 */
#include "scene/SpriteSheet.h"

#include <cassert>
#include <initializer_list>

namespace nw {

SpriteSheet::SpriteSheet() {
    for (const char* name :
         {"panel",           "button",     "button_round", "slider_track", "toggle", "egg_icon",
          "egg_icon_lost",   "timer_dial", "timer_needle", "crown_icon",   "disk",   "hand",
          "plus_marker",     "coin",       "seed_icon",    "percent_icon", "video",  "pause",
          "lily_decoration", "ribbon",     "touch_arrow",  "touch_round",  "fish",   "duckling",
          "ripple_ring"}) {
        sprites_.emplace(name, std::make_shared<const Sprite>(name));
    }
}

// The reference points into the map, so copy the pointer if it must outlive the sheet.
const std::shared_ptr<const Sprite>& SpriteSheet::Get(std::string_view name) const {
    const auto found = sprites_.find(name);
    assert(found != sprites_.end() && "the scene asks for a sprite the sheet lacks");
    // With NDEBUG the assert vanishes, and this branch keeps end() from being dereferenced.
    if (found == sprites_.end()) {
        // Static because the function returns a reference to it.
        static const std::shared_ptr<const Sprite> missing =
            std::make_shared<const Sprite>("missing");
        return missing;
    }
    return found->second;
}

}  // namespace nw
