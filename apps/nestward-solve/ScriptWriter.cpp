/*
 * Turns a solution into a text script, one "frame command" line each: load the level, start the
 * game, the planned presses, then two dumps at fixed distances after the win frame.
 */
#include "ScriptWriter.h"

#include <array>
#include <utility>

#include "GameTiming.h"

namespace nw::solve {

ScriptWriter::ScriptWriter(const LevelModel& model, std::string levelName, int levelNumber,
                           Goal goal)
    : model_(model), levelName_(std::move(levelName)), levelNumber_(levelNumber), goal_(goal) {}

const char* ScriptWriter::PressName(int press) {
    // The order of the names fixes what each press number means. The mask keeps the index inside
    // the array, so 5 gives LEFT just as 1 does.
    static constexpr std::array<const char*, 4> kNames = {"UP", "LEFT", "DOWN", "RIGHT"};
    return kNames[static_cast<std::size_t>(press & 3)];
}

// Script() takes its dump line from here too, so a caller asking for the frame gets the one
// written.
int ScriptWriter::ResultDumpFrame(const Solution& solution) {
    return solution.winFrame + GameTiming::kResultDumpAfterWin;
}

int ScriptWriter::SaveDumpFrame(const Solution& solution) {
    return solution.winFrame + GameTiming::kSaveDumpAfterWin;
}

std::string ScriptWriter::Script(const Solution& solution) const {
    std::string text = "# nestward-solve " + levelName_ + ": " +
                       (goal_ == Goal::Perfect ? "perfect win" : "a win") +
                       (model_.mirror() ? ", mirror mode\n" : "\n");
    text += std::to_string(GameTiming::kLoadFrame) + " call LoadLevelNumber " +
            std::to_string(levelNumber_) + "\n";
    text += std::to_string(GameTiming::kStartGameFrame) + " call StartGame\n";
    // Presses go out in the order the solution holds them, without sorting; a board step must pass
    // through the model to become a press number.
    for (const PlannedPress& press : solution.presses) {
        text += std::to_string(press.frame) + " press " +
                PressName(model_.PressForStep(press.step)) + "\n";
    }
    text += std::to_string(ResultDumpFrame(solution)) + " dump\n";
    text += std::to_string(SaveDumpFrame(solution)) + " dump\n";
    return text;
}

// Both lines start with "#", like the script's header.
std::string ScriptWriter::Summary(const Solution& solution, std::int64_t statesSearched) {
    return "# moves: " + std::to_string(solution.presses.size()) +
           "\n# states searched: " + std::to_string(statesSearched) + "\n";
}

}  // namespace nw::solve
