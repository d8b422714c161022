#pragma once
// What the end of a hop or dash does on the tile landed on, and what a landing on grass does.

#include "rules/Seeds.h"
#include "rules/Tag.h"

namespace nw::rules {

enum class Landing {
    Nothing,
    DipPad,      // the pad dips: under for a while (Timings.h), the bird on it drowns
    VisitGrass,  // see GrassVisitOf
    ReachNest,   // an egg carried is delivered
    Drown,
};

inline Landing LandingOn(Tag tag) {
    switch (tag) {
        case Tag::Pad:
            return Landing::DipPad;
        case Tag::Grass:
            return Landing::VisitGrass;
        case Tag::Target:
            return Landing::ReachNest;
        case Tag::Water:
            return Landing::Drown;
        default:
            return Landing::Nothing;
    }
}

enum class GrassVisit {
    FirstVisit,  // counts toward the percent; the tile starts to sink
    TakeSeed,    // a later landing takes the tile's seed
    Drown,       // the tile has sunk
    Nothing,
};

inline GrassVisit GrassVisitOf(bool visited, bool hasSeed, bool sunk, int seeds) {
    if (!visited) {
        return GrassVisit::FirstVisit;
    }
    if (TakesGrassSeed(seeds) && hasSeed) {
        return GrassVisit::TakeSeed;
    }
    return sunk ? GrassVisit::Drown : GrassVisit::Nothing;
}

}  // namespace nw::rules
