#pragma once
// A blow at a standing log: with a seed it falls along the bird's facing, if every tile it would
// cover takes it; without one it wobbles. A refused fall costs nothing and changes nothing.
// Fallen, the log covers `height` tiles beyond its own, tagged LogX or LogY by the axis of the
// step that felled it, and its own tile is rock.

#include <optional>

#include "rules/BoardStep.h"
#include "rules/Tag.h"

namespace nw::rules {

// The ground a falling log can lie across.
inline bool TakesALog(Tag tag) {
    return tag == Tag::Water || tag == Tag::Grass || tag == Tag::Rock || tag == Tag::Target ||
           tag == Tag::Start;
}

inline bool FellsLog(int seeds) {
    return seeds >= 1;
}

inline Tag FallenLogTag(BoardStep felledAlong) {
    return felledAlong.alongX() ? Tag::LogX : Tag::LogY;
}
inline constexpr Tag kFallenLogBase = Tag::Rock;

// Whether a log of `height` standing at (x, y) can fall along `step`. `tagAt(x, y)` gives a
// tile's tag (none where there is no tile); `meet(x, y)` is told of each tile in turn before it
// is judged, the edge included.
template <class TagAt, class Meet>
bool LogCanFall(int x, int y, BoardStep step, int height, TagAt tagAt, Meet meet) {
    for (int s = 1; s <= height; ++s) {
        const int cx = x + step.dx * s;
        const int cy = y + step.dy * s;
        meet(cx, cy);
        if (!OnBoard(cx, cy)) {
            return false;
        }
        const std::optional<Tag> tag = tagAt(cx, cy);
        if (!tag || !TakesALog(*tag)) {
            return false;
        }
    }
    return true;
}

}  // namespace nw::rules
