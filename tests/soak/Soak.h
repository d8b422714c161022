#pragma once
// The soak: random play over every packaged level, normal and mirrored, with the game's
// invariants checked after every frame. Each level and mode is one run of the real game from a
// fresh data folder; runs take turns over the levels until the frames are spent.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace nw::soak {

struct SoakOptions {
    std::string packaged;          // the packaged folder
    std::uint32_t seed = 1;        // the first run's seed; each later run takes the next
    std::int64_t frames = 100000;  // in all, over every run
    int framesPerRun = 1100;
    // Runs are numbered 0, 1, ...; run n plays level n modulo the level count with seed
    // seed + n. A part takes the runs whose number modulo `parts` is `part`, so several
    // processes share one soak.
    int part = 0;
    int parts = 1;
    bool normal = true;
    bool mirror = true;
    std::string out = ".";  // where a broken run's script goes
};

// Runs the soak; prints a line per break (seed, frame, what broke, the script to replay it)
// to `err`. Returns how many runs broke.
int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err);

}  // namespace nw::soak
