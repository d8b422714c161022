#pragma once
// A solution as a nestward-sim script: the way from the title screen into play on the level,
// one press a move, and the dumps that show the result and the saved record (docs/solver.md).

#include <cstdint>
#include <string>

#include "LevelModel.h"
#include "Rules.h"
#include "Search.h"

namespace nw::solve {

class ScriptWriter {
  public:
    // `levelNumber` is the level's 0-based place in the catalogue the script will run on.
    ScriptWriter(const LevelModel& model, std::string levelName, int levelNumber, Goal goal);

    // The script proper; what a replay runs.
    std::string Script(const Solution& solution) const;
    // The comment lines that close the printed script.
    static std::string Summary(const Solution& solution, std::int64_t statesSearched);

    // The frames of the two dumps.
    static int ResultDumpFrame(const Solution& solution);
    static int SaveDumpFrame(const Solution& solution);

    // An input action's script name, for input direction `press` (0 UP, 1 LEFT, 2 DOWN, 3 RIGHT).
    static const char* PressName(int press);

  private:
    const LevelModel& model_;
    std::string levelName_;
    int levelNumber_;
    Goal goal_;
};

}  // namespace nw::solve
