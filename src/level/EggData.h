#pragma once
// Where one egg of a level lies. Entries 0-3 of a level's egg list are the four egg slots, in
// delivery order; the egg's colour comes from its slot, not from matID.

namespace nw {

struct EggData {
    int matID = 0;
    int x = 0;
    int y = 0;
    bool active = false;

    bool operator==(const EggData&) const = default;
};

}  // namespace nw
