#pragma once
// An item slot in play: made for each of the level's four item records when the board is built.

#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "rules/Items.h"

namespace nw {

struct Item {
    Ref<GameObject> sceneObject;          // reads as none once the board it belonged to is gone
    std::optional<rules::ItemKind> kind;  // from the record's item id
    bool found = false;
    int x = 0;
    int y = 0;
    std::string itemName;
};

}  // namespace nw
