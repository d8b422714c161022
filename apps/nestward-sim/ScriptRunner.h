#pragma once
// A script played on a headless game, frame by frame: each frame gets its own commands, the
// dumps asked for print at the end of their frames, and the run ends early when the game
// quits itself (the quit button). nestward-sim prints what it sees; the on-screen game's
// screenshot mode draws the last frame.
//
//   auto commands = LoadScript("play.txt", std::cin);       // or report commands.error()
//   ScriptRunner runner(std::move(*commands));
//   runner.Run(game, frames.value_or(runner.DefaultFrames()), std::cout);

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "SimScript.h"
#include "platform/core/Result.h"

namespace nw::sim {

class HeadlessGame;

// Reads and parses a script file ("-": the stream `in`). The error says what failed: the file
// that cannot be read, or the line that cannot be understood.
Result<std::vector<Command>, std::string> LoadScript(const std::string& name, std::istream& in);

class ScriptRunner {
  public:
    explicit ScriptRunner(const std::vector<Command>& commands);

    // One past the script's last frame: the length of a run that is not told otherwise.
    std::int64_t DefaultFrames() const { return lastFrame_ + 1; }

    // Runs frames 0 to frames - 1 from the game's start, or up to the frame in which the game
    // asks to quit. Returns how many frames ran.
    std::int64_t Run(HeadlessGame& game, std::int64_t frames, std::ostream& out) const;

  private:
    std::map<std::int64_t, std::vector<Command>> byFrame_;
    std::int64_t lastFrame_ = -1;
};

}  // namespace nw::sim
