#pragma once
// Mirror mode for a scripted run: the game mirrors its levels once the player has finished the
// pack, so a run that starts from such a player's progress plays every level flipped left to
// right. nestward-sim --mirror and the solver's replays prepare their data folder this way.

#include <string>

#include "platform/core/Result.h"

namespace nw::sim {

// Sets gameCompleted and flipX in the progress file of `dataPath` (an existing folder), writing
// a new player's record when there is none yet. A file that cannot be read is moved aside, as
// the game itself does at start-up, and the run fails saying why.
Result<bool, std::string> PrepareMirrorProgress(const std::string& dataPath);

}  // namespace nw::sim
