/*
 * Runs the level check on the given limits and turns its first play-blocking finding into one
 * "place: what" message.
 */
#include "level/LevelValidation.h"

#include "level/LevelCheck.h"

namespace nw {

std::optional<std::string> FindUnplayableFault(const LevelData& level, const LevelLimits& limits) {
    for (const Finding& finding : CheckLevel(level, limits)) {
        if (finding.blocksPlay) {
            return finding.place + ": " + finding.what;
        }
    }
    return std::nullopt;
}

}  // namespace nw
