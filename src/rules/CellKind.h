#pragma once
// What a level's brush code builds on a cell, and the tag the cell starts with. A boulder
// cell's tag map says Block: the boulder standing there blocks the bird at every new try, and
// the ground it leaves when pushed is rock.

#include "rules/Tag.h"

namespace nw::rules {

enum class CellKind : unsigned char {
    Water,
    Start,
    Nest,
    Grass,
    Rock,
    Pad,
    Block,
    Log,
    Boulder,
    Sand
};

inline constexpr int kBrushCount = 12;

// The kind a brush code builds (codes 0 to kBrushCount - 1; the level checks refuse others).
CellKind CellKindOfBrush(int brush);
// How many tiles a standing log of this brush covers when it falls; 0 for other brushes.
int LogHeightOfBrush(int brush);
// The tag of the tile as built.
Tag BuiltTag(CellKind kind);

// The tag map's entry under a boulder's starting cell, and the ground it leaves there when pushed
// off.
inline constexpr Tag kTagUnderStandingBoulder = Tag::Block;
inline constexpr Tag kGroundUnderBoulder = Tag::Rock;

}  // namespace nw::rules
