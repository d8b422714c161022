#pragma once
// The items a level may place (by the level file's item id) and the seeds each gives.

#include <optional>

#include "rules/Seeds.h"

namespace nw::rules {

enum class ItemKind { SeedBag, Apple, Crown };

// The kind of a level's item id (its template's place), or none for an id no item has.
inline std::optional<ItemKind> ItemKindOf(int itemId) {
    switch (itemId) {
        case 0:
            return ItemKind::SeedBag;
        case 1:
            return ItemKind::Apple;
        case 2:
            return ItemKind::Crown;
        default:
            return std::nullopt;
    }
}

// The seeds in hand after taking the item: a bag and an apple add theirs, the crown gives the
// count that is never spent.
inline int SeedsAfterItem(ItemKind kind, int seeds) {
    switch (kind) {
        case ItemKind::SeedBag:
            return seeds + kSeedBagSeeds;
        case ItemKind::Apple:
            return seeds + kAppleSeeds;
        case ItemKind::Crown:
            return kCrownSeeds;
    }
    return seeds;
}

}  // namespace nw::rules
