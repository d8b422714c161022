#include "scene/LevelGridLayout.h"

#include <cassert>

#include "platform/core/GameObject.h"

namespace nw {

void LevelGridLayout::Arrange() {
    assert(columns_ > 0);
    GameObject& panel = gameObject();
    std::size_t slot = 0;
    for (std::size_t i = firstChild_; i < panel.childCount(); ++i) {
        GameObject& button = panel.child(i);
        if (button.destroyed()) {
            continue;  // leaves at the end of the frame; its slot goes to the next button
        }
        const auto column = static_cast<float>(slot % static_cast<std::size_t>(columns_));
        const auto row = static_cast<float>(slot / static_cast<std::size_t>(columns_));
        button.SetLocalPosition({origin_.x + column * step_.x, origin_.y - row * step_.y, 0.0f});
        ++slot;
    }
}

}  // namespace nw
