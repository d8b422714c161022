#pragma once
// The four item slots of a level: seed bags, apples and the crown, made with the board, put
// back at every try and collected by the bird.

#include <array>

#include "board/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Bird;
class Board;
class ItemTemplates;

class ItemManager : public Component {
  public:
    ItemManager() = default;
    ItemManager(const ItemManager&) = default;

    static constexpr int kMaxItemCount = 4;
    int maxItemCount = kMaxItemCount;
    std::array<Item, kMaxItemCount> lvlItmArray{};
    bool hasItems = false;
    int itemCounter = 0;
    // The crown the bird wears came from the crown item of this try (not from the "B" action).
    bool crownFromItem = false;
    Ref<Board> gm;
    Ref<ItemTemplates> ed;
    Ref<Bird> pc;

    void CreateItems();
    void ResetItems();
    void ItemCollisions();
    // Takes off the crown item's crown and its unlimited seeds; the B crown stays on.
    void EndCrownItem();

  protected:
    void Awake() override;
};

}  // namespace nw
