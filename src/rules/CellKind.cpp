/*
 * Looks up what a brush code builds, works out a log's height from its code and gives each kind of
 * cell its starting tag.
 */
#include "rules/CellKind.h"

#include <array>

namespace nw::rules {

namespace {
// Indexed by brush code, so the order is fixed by the level files; codes 7, 8 and 9 are all logs.
constexpr std::array<CellKind, kBrushCount> kKindOfBrush = {
    CellKind::Water, CellKind::Start, CellKind::Nest,    CellKind::Grass,
    CellKind::Rock,  CellKind::Pad,   CellKind::Block,   CellKind::Log,
    CellKind::Log,   CellKind::Log,   CellKind::Boulder, CellKind::Sand};
constexpr int kFirstLogBrush = 7;
}  // namespace

CellKind CellKindOfBrush(int brush) {
    // There is no range check: the caller must pass 0 to 11.
    return kKindOfBrush[static_cast<std::size_t>(brush)];
}

int LogHeightOfBrush(int brush) {
    // Brush 9 gives 9 - 7 + 1 = 3, which relies on the log codes being consecutive.
    return CellKindOfBrush(brush) == CellKind::Log ? brush - kFirstLogBrush + 1 : 0;
}

Tag BuiltTag(CellKind kind) {
    switch (kind) {
        case CellKind::Water:
            return Tag::Water;
        case CellKind::Start:
            return Tag::Start;
        case CellKind::Nest:
            return Tag::Target;
        case CellKind::Grass:
            return Tag::Grass;
        case CellKind::Rock:
            return Tag::Rock;
        case CellKind::Pad:
            return Tag::Pad;
        case CellKind::Block:
            return Tag::Block;
        case CellKind::Log:
            return Tag::Log;
        case CellKind::Boulder:
            return Tag::Boulder;
        case CellKind::Sand:
            return Tag::Untagged;
    }
    // Reached only by a value outside the enum.
    return Tag::Untagged;
}

}  // namespace nw::rules
