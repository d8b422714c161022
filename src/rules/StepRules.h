#pragma once
// What a press of a direction does, decided in the game's order: a boulder on the tile stepped
// onto is pushed first (PushAllowed), then the tile, as it is after the push, decides between
// a hop, a dash over one water tile, a blow at a standing log and staying put (DecideStep).

#include <optional>

#include "rules/BoardStep.h"
#include "rules/Tag.h"

namespace nw::rules {

// A tile a fallen log lies across; a bird landing there is inside the log, and moves, pushes
// and fells only along it.
bool IsFallenLog(Tag tag);
bool AgainstTheLog(Tag own, BoardStep step);

// The ground a pushed boulder can roll onto: anything else (pads, blocks, other boulders, logs
// standing or fallen, the edge) refuses the push.
bool TakesABoulder(Tag tag);
// The push of a boulder standing on the tile stepped onto, toward `beyond` (none: off the
// board). It costs a seed.
bool PushAllowed(int seeds, std::optional<Tag> beyond, bool inside, Tag own, BoardStep step);
// A boulder pushed into water sinks there.
inline bool PushSinks(Tag beyond) {
    return beyond == Tag::Water;
}

enum class StepMove {
    Stay,    // nothing moves (a pushed boulder has moved already)
    Hop,     // onto the tile stepped onto, whatever it is: water drowns the bird on landing
    Dash,    // over the water stepped onto, to the tile beyond; costs a seed
    HitLog,  // a blow at the standing log stepped onto: it falls or wobbles (LogRules.h)
};

struct StepView {
    std::optional<Tag> target;       // the tile stepped onto, after any push; none: the edge
    Tag own = Tag::Untagged;         // the tile the bird stands on
    bool inside = false;             // the bird is inside a fallen log
    BoardStep step;                  // the step pressed
    int seeds = 0;                   // seeds carried
    std::optional<Tag> dashLanding;  // two tiles on; none: off the board
};

StepMove DecideStep(const StepView& view);

// Whether a dash may end on this tile.
bool DashMayLand(std::optional<Tag> landing, BoardStep step);

}  // namespace nw::rules
