#pragma once
// The templates the board's items are made from, indexed by a level's item id. EditorManager
// holds them (it holds every piece template of the level builder); the board's ItemManager
// reaches them as ItemTemplates, so the board layer never includes the game's flow.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace nw {

class ItemTemplates : public Component {
  public:
    ItemTemplates() = default;
    ItemTemplates(const ItemTemplates&) = default;

    std::vector<const Template*> itemTemplateArray;
};

}  // namespace nw
