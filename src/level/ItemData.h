#pragma once
// Where one item (seed bag, apple, crown) of a level lies. Strings may be null in a stored file,
// which is not the same as empty, so they are optional here.

#include <optional>
#include <string>

namespace nw {

struct ItemData {
    std::optional<std::string> itemName;
    std::optional<std::string> itemDescription;
    int itemID = 0;
    int x = 0;
    int y = 0;
    bool found = false;
    bool active = false;

    bool operator==(const ItemData&) const = default;
};

}  // namespace nw
