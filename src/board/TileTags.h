#pragma once
// A board tile's tag as the rules read it: the scene object carries the text, the rules the
// value (rules/Tag.h).

#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "rules/Tag.h"

namespace nw {

// None where there is no tile.
inline std::optional<rules::Tag> TileTag(const GameObject* tile) {
    if (!tile) {
        return std::nullopt;
    }
    return rules::TagNamed(tile->tag());
}

inline void SetTileTag(GameObject& tile, rules::Tag tag) {
    tile.SetTag(std::string(rules::TagName(tag)));
}

}  // namespace nw
