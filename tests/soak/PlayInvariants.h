#pragma once
// What the game must hold after every frame of any play, however wild: the soak's judge.
//   coins never below zero and always what the progress record holds;
//   at a reset (a new try or a new board) every tile's tag back to the board's tag map;
//   one try timer at most (two would move the timer on twice in a frame);
//   no egg both carried and lost; the bird on the board; the percent within 0 to 100.

#include <optional>
#include <string>

namespace nw::sim {
class HeadlessGame;
}

namespace nw::soak {

class PlayInvariants {
  public:
    // The first broken invariant after the frame just run, said plainly, or nothing.
    std::optional<std::string> Check(nw::sim::HeadlessGame& game);

  private:
    int lastTries_ = -1;
    std::string lastLevel_;
    float lastTimerTime_ = 0.0f;
};

}  // namespace nw::soak
