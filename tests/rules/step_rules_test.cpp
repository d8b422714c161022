// The press of a direction: the push of a boulder in the way, then hop, dash, blow at a log or
// staying put, for every kind of tile stepped onto.

#include <gtest/gtest.h>

#include <optional>

#include "rules/StepRules.h"

namespace nw::rules {
namespace {

constexpr BoardStep kUp{0, 1};       // along y
constexpr BoardStep kRight{1, 0};    // along x
// Default construction leaves the optional empty. It also fills the dash landing in rows whose
// result doesn't depend on it.
constexpr std::optional<Tag> kEdge;  // off the board

struct StepCase {
    const char* what;
    std::optional<Tag> target;
    // Matters when inside is set: a fallen log underfoot then limits the moves to its own axis.
    Tag own;
    bool inside;
    BoardStep step;
    int seeds;
    // The tile a dash over water would end on. It is separate from target, which is the water
    // itself.
    std::optional<Tag> dashLanding;
    StepMove expected;
};

TEST(DecideStep, EachTileSteppedOntoDecidesTheMove) {
    // Water turns into a dash when a seed is held and the landing tile takes it; otherwise the
    // step is still made, as a hop into the water. A fallen log as landing counts by its axis:
    // LogX refuses a dash along y but takes one along x. Hitting a standing log costs no seed, yet
    // from inside it needs a fallen log underfoot that lies along the step. The last row shows
    // that leaving a log sideways is refused before a dash is considered: seed and landing would
    // both allow it, and the answer is still Stay.
    const StepCase cases[] = {
        {"the edge", kEdge, Tag::Rock, false, kUp, 3, kEdge, StepMove::Stay},
        {"a block", Tag::Block, Tag::Rock, false, kUp, 3, Tag::Grass, StepMove::Stay},
        {"grass", Tag::Grass, Tag::Rock, false, kUp, 0, kEdge, StepMove::Hop},
        {"sand", Tag::Untagged, Tag::Rock, false, kUp, 0, kEdge, StepMove::Hop},
        {"a pad", Tag::Pad, Tag::Rock, false, kUp, 0, kEdge, StepMove::Hop},
        {"water without a seed", Tag::Water, Tag::Rock, false, kUp, 0, Tag::Grass, StepMove::Hop},
        {"water with a seed", Tag::Water, Tag::Rock, false, kUp, 1, Tag::Grass, StepMove::Dash},
        {"a dash onto a pad", Tag::Water, Tag::Rock, false, kUp, 1, Tag::Pad, StepMove::Dash},
        {"a dash off the board", Tag::Water, Tag::Rock, false, kUp, 1, kEdge, StepMove::Hop},
        {"a dash onto water", Tag::Water, Tag::Rock, false, kUp, 1, Tag::Water, StepMove::Hop},
        {"a dash onto a block", Tag::Water, Tag::Rock, false, kUp, 1, Tag::Block, StepMove::Hop},
        {"a dash onto a log", Tag::Water, Tag::Rock, false, kUp, 1, Tag::Log, StepMove::Hop},
        {"a dash across a fallen log", Tag::Water, Tag::Rock, false, kUp, 1, Tag::LogX,
         StepMove::Hop},
        {"a dash into a fallen log", Tag::Water, Tag::Rock, false, kRight, 1, Tag::LogX,
         StepMove::Dash},
        {"a standing log, no seed", Tag::Log, Tag::Rock, false, kUp, 0, kEdge, StepMove::HitLog},
        {"a standing log from inside, along", Tag::Log, Tag::LogX, true, kRight, 1, kEdge,
         StepMove::HitLog},
        {"a standing log from inside, across", Tag::Log, Tag::LogX, true, kUp, 1, kEdge,
         StepMove::Stay},
        {"a standing log, inside but not on a log", Tag::Log, Tag::Rock, true, kUp, 1, kEdge,
         StepMove::Stay},
        {"a fallen log, along", Tag::LogY, Tag::Rock, false, kUp, 0, kEdge, StepMove::Hop},
        {"a fallen log, across", Tag::LogY, Tag::Rock, false, kRight, 0, kEdge, StepMove::Stay},
        {"out of a log, across", Tag::Grass, Tag::LogY, true, kRight, 0, kEdge, StepMove::Stay},
        {"out of a log, along", Tag::Grass, Tag::LogY, true, kUp, 0, kEdge, StepMove::Hop},
        {"a dash out of a log, across", Tag::Water, Tag::LogY, true, kRight, 1, Tag::Rock,
         StepMove::Stay},
    };
    for (const StepCase& c : cases) {
        // A fresh view for each row keeps values from the row before out of the decision.
        StepView view;
        view.target = c.target;
        view.own = c.own;
        view.inside = c.inside;
        view.step = c.step;
        view.seeds = c.seeds;
        view.dashLanding = c.dashLanding;
        EXPECT_EQ(DecideStep(view), c.expected) << c.what;
    }
}

struct PushCase {
    const char* what;
    int seeds;
    // The tile the boulder would roll onto, empty when that is off the board.
    std::optional<Tag> beyond;
    // Own and step count for a push when this is true; standing on a log's tile without being
    // inside leaves the push free in both axes.
    bool inside;
    Tag own;
    BoardStep step;
    bool allowed;
};

TEST(PushAllowed, ABoulderRollsOntoOpenGroundForASeed) {
    // A push needs a seed, a tile beyond that takes the boulder, and, from inside a log, a step
    // along that log. Each refused row breaks one of these and keeps the others, so a failure
    // points at a single condition. The last two rows share tile, log and step and differ in
    // inside alone, which turns the answer from false to true.
    const PushCase cases[] = {
        {"onto grass", 1, Tag::Grass, false, Tag::Rock, kUp, true},
        {"onto rock", 1, Tag::Rock, false, Tag::Rock, kUp, true},
        {"onto the nest", 1, Tag::Target, false, Tag::Rock, kUp, true},
        {"onto the start", 1, Tag::Start, false, Tag::Rock, kUp, true},
        {"into water", 1, Tag::Water, false, Tag::Rock, kUp, true},
        {"without a seed", 0, Tag::Grass, false, Tag::Rock, kUp, false},
        {"onto a pad", 1, Tag::Pad, false, Tag::Rock, kUp, false},
        {"onto a block or boulder", 1, Tag::Block, false, Tag::Rock, kUp, false},
        {"onto a standing log", 1, Tag::Log, false, Tag::Rock, kUp, false},
        {"onto a fallen log", 1, Tag::LogX, false, Tag::Rock, kUp, false},
        {"onto sand", 1, Tag::Untagged, false, Tag::Rock, kUp, false},
        {"off the board", 1, kEdge, false, Tag::Rock, kUp, false},
        {"from inside a log, along it", 1, Tag::Grass, true, Tag::LogY, kUp, true},
        {"from inside a log, across it", 1, Tag::Grass, true, Tag::LogY, kRight, false},
        {"from a log's tile, not inside", 1, Tag::Grass, false, Tag::LogY, kRight, true},
    };
    for (const PushCase& c : cases) {
        EXPECT_EQ(PushAllowed(c.seeds, c.beyond, c.inside, c.own, c.step), c.allowed) << c.what;
    }
    // PushAllowed accepts water and grass alike, so this second rule is what tells a boulder that
    // sinks from one that stays on the ground.
    EXPECT_TRUE(PushSinks(Tag::Water));
    EXPECT_FALSE(PushSinks(Tag::Grass));
}

}  // namespace
}  // namespace nw::rules
