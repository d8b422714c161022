#pragma once
// The game's word on a solution: the script is played through the real game, scene and all,
// on the level's own packaged folder, from a new player's progress (mirror mode's when asked),
// and the result is read as the script's dumps and the saved progress show it.

#include <filesystem>
#include <string>

#include "Rules.h"

namespace nw::solve {

struct ReplayVerdict {
    bool confirmed = false;
    std::string
        status;         // the status label at the first dump ("Perfect! :)"), empty when none shows
    std::string level;  // the level on the board then
    bool mirror = false;  // whether the game played it mirrored
    bool done = false;    // the progress saved at the end records the level as won...
    bool plus = false;    // ...and as won perfectly
    std::string problem;  // why it was not confirmed
};

class ReplayCheck {
  public:
    ReplayCheck(std::filesystem::path packagedFolder, std::string levelName, int levelNumber,
                bool mirror, Goal goal);

    // Plays `script` (nestward-sim's format, with at least one dump) and judges the outcome.
    ReplayVerdict Check(const std::string& script) const;

  private:
    std::string Judge(const ReplayVerdict& verdict) const;

    std::filesystem::path packagedFolder_;
    std::string levelName_;
    int levelNumber_;
    bool mirror_;
    Goal goal_;
};

}  // namespace nw::solve
