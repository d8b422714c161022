#pragma once
// Where level select's parts sit on its panel, in canvas units from the window's middle (the
// panel is centred): the menu builder places them and the medals' first-time tip lies over the
// title.

#include <glm/vec2.hpp>

namespace nw::level_select {

inline constexpr glm::vec2 kTitlePosition{0.0f, 268.0f};

}  // namespace nw::level_select
