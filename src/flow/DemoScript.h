#pragma once
// A level's packaged perfect solution, read for the "Show me" demo: the presses of a
// nestward-solve script (docs/solver.md), each timed from the start of the try the script
// begins with its StartGame.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Action.h"

namespace nw {

struct DemoPress {
    double seconds = 0.0;  // game time after the reset that starts the try
    Action action = Action::Up;
};

class DemoScript {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;  // the frames a script counts

    // The presses of `text`, or none when it is not a solution script: no StartGame, a press
    // before it, an unknown action, or no press at all.
    static std::optional<DemoScript> Parse(std::string_view text);

    const std::vector<DemoPress>& presses() const { return presses_; }

  private:
    std::vector<DemoPress> presses_;
};

}  // namespace nw
