#pragma once
// Best-first search over presses (waits cost no move), ordered by the moves made plus a lower
// bound on the moves still needed, so the first win found has the fewest moves. States are
// told apart by everything but the frame; a state reached again no earlier and with no fewer
// moves can do nothing the first could not, so it is dropped.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "LevelModel.h"
#include "Rules.h"

namespace nw::solve {

class StateCodec;
struct BoardState;

struct PlannedPress {
    int frame = 0;
    int step = 0;  // board step (see StepOf)
};

struct Solution {
    std::vector<PlannedPress> presses;
    int winFrame = 0;  // the frame at whose end the last egg reaches the nest
};

// The same presses with press number `press` made `frames` late, and every press after it as
// much later: a player slow on one key, who has to wait for the bird to land from it.
Solution WithPressLate(const Solution& solution, std::size_t press, int frames);

struct SearchLimits {
    std::int64_t maxStates = 40'000'000;
    int maxRefusals = 16;  // solutions the acceptor may turn down before the search gives up
};

class Search {
  public:
    Search(const LevelModel& model, Goal goal, Playstyle style = {}, SearchLimits limits = {});

    // The win with the fewest moves that `accept` agrees to; every win found is offered to it
    // in turn, and one it turns down is passed over.
    // The search runs first without landings on pads still dipping, and again with them when
    // that finds no win.
    std::optional<Solution> Run(const std::function<bool(const Solution&)>& accept);

    std::int64_t statesSearched() const { return searched_; }
    int refusals() const { return refusals_; }
    // The search stopped at a limit rather than running out of states.
    bool gaveUp() const { return gaveUp_; }
    // Presses the search left out because the model does not follow them.
    std::int64_t leftOut() const { return rules_.leftOut(); }

  private:
    std::optional<Solution> RunOnce(const std::function<bool(const Solution&)>& accept);
    // The win found played again without needless waits, as far as `accept` agrees; none when
    // no earlier win is agreed to.
    std::optional<Solution> TrimWaits(const Solution& found, const StateCodec& codec,
                                      const BoardState& start,
                                      const std::function<bool(const Solution&)>& accept);

    const LevelModel& model_;
    Rules rules_;
    SearchLimits limits_;
    std::int64_t searched_ = 0;
    int refusals_ = 0;
    bool gaveUp_ = false;
};

}  // namespace nw::solve
