#pragma once
// The pictures of the HUD and the menus by name, made once and shared.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Sprite.h"

namespace nw {

class SpriteSheet {
  public:
    SpriteSheet();

    // The sprite of that name; asking for one the sheet lacks is a scene-data error.
    const std::shared_ptr<const Sprite>& Get(std::string_view name) const;

  private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace nw
