/*
 * Replays a script in a headless game and compares what the game shows and saves with what was
 * expected. Check parses the script, prepares a temporary data folder, runs every frame up to the
 * last command, then loads the progress left in that folder. Judge turns the collected facts into
 * a problem text, and an empty text means confirmed. The game has to end before the progress is
 * loaded, and the folder has to outlive both.
 */
#include "ReplayCheck.h"

#include <map>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "MirrorProgress.h"
#include "SimScript.h"
#include "TemporaryFolder.h"
#include "flow/GameManager.h"
#include "platform/core/FolderPackagedFiles.h"
#include "platform/core/FolderPersistentFolder.h"
#include "platform/core/TextLabel.h"
#include "progress/ProgressStore.h"

namespace nw::solve {

namespace {
constexpr const char* kPerfect = "Perfect! :)";
constexpr const char* kWellDone = "Well Done! :)";

// The status label's text while it shows, as the dump prints it.
std::string StatusShown(const GameManager& gm) {
    // A missing or hidden label gives an empty string, which matches neither win text.
    return gm.statusTMP && gm.statusTMP->isActiveAndEnabled() ? gm.statusTMP->text()
                                                              : std::string();
}
}  // namespace

ReplayCheck::ReplayCheck(std::filesystem::path packagedFolder, std::string levelName,
                         int levelNumber, bool mirror, Goal goal)
    : packagedFolder_(std::move(packagedFolder)),
      levelName_(std::move(levelName)),
      levelNumber_(levelNumber),
      mirror_(mirror),
      goal_(goal) {}

ReplayVerdict ReplayCheck::Check(const std::string& script) const {
    ReplayVerdict verdict;
    auto commands = sim::ParseScript(script);
    if (!commands) {
        verdict.problem = "the script does not read: " + commands.error().Message();
        return verdict;
    }
    // Declared ahead of the game and the store so that it is destroyed last; every return after
    // this point also removes the folder.
    const sim::TemporaryFolder data("nestward-solve");
    if (data.path().empty()) {
        verdict.problem = "no temporary data folder could be made";
        return verdict;
    }
    // Mirror progress has to be in the folder before the game is created on it below.
    if (mirror_) {
        if (auto prepared = sim::PrepareMirrorProgress(data.path()); !prepared) {
            verdict.problem = prepared.error();
            return verdict;
        }
    }
    // Commands that share a frame keep their script order and are handed to the game in one call.
    std::map<std::int64_t, std::vector<sim::Command>> byFrame;
    std::int64_t lastFrame = 0;
    for (const sim::Command& command : *commands) {
        byFrame[command.frame].push_back(command);
        lastFrame = std::max(lastFrame, command.frame);
    }
    {
        sim::HeadlessGameOptions options;
        options.packaged = std::make_unique<FolderPackagedFiles>(packagedFolder_);
        options.dataPath = data.path();
        sim::HeadlessGame game(std::move(options));
        bool firstDump = true;
        // Frames without commands run too, since game time has to pass between presses; the last
        // command's frame is included.
        for (std::int64_t frame = 0; frame <= lastFrame; ++frame) {
            const auto found = byFrame.find(frame);
            const std::vector<sim::Command> none;
            const std::vector<sim::Command>& now = found == byFrame.end() ? none : found->second;
            game.RunFrame(now);
            const bool dump = std::any_of(now.begin(), now.end(), [](const sim::Command& c) {
                return c.kind == sim::CommandKind::Dump;
            });
            // Only the first dump counts: by a later one the game may have moved on to the next
            // level, so the label and level name would no longer be those of the win. The values
            // are read after the frame has run.
            if (dump && firstDump) {
                firstDump = false;
                const GameManager& gm = game.game().gm();
                verdict.status = StatusShown(gm);
                verdict.level = gm.levelData.fileName.value_or("");
                verdict.mirror = gm.playerData.flipX;
            }
        }
    }
    // The block above has closed, so the game object is already destroyed when its progress is
    // read.
    FolderPersistentFolder folder(data.path());
    ProgressStore store(folder);
    ProgressStore::Loaded saved = store.Load();
    // The level number is a zero-based index here. If nothing loads or the list is too short, done
    // and plus stay false and Judge reports the win as unrecorded.
    if (saved.outcome == ProgressStore::Outcome::kLoaded && saved.record.levelInfo &&
        levelNumber_ < static_cast<int>(saved.record.levelInfo->size())) {
        const LevelInfo& record = (*saved.record.levelInfo)[static_cast<std::size_t>(levelNumber_)];
        verdict.done = record.done;
        verdict.plus = record.plus;
    }
    verdict.problem = Judge(verdict);
    verdict.confirmed = verdict.problem.empty();
    return verdict;
}

// The level and mirror checks come first, because a status from the wrong board says nothing about
// this solution.
std::string ReplayCheck::Judge(const ReplayVerdict& verdict) const {
    const bool perfect = verdict.status == kPerfect;
    const bool won = perfect || verdict.status == kWellDone;
    if (verdict.level != levelName_) {
        return "the game was on level '" + verdict.level + "', not '" + levelName_ + "'";
    }
    if (verdict.mirror != mirror_) {
        return mirror_ ? "the game did not play the level mirrored"
                       : "the game played the level mirrored";
    }
    // A perfect result also satisfies a goal of any win, but "Well Done! :)" fails a perfect goal.
    if (goal_ == Goal::Perfect ? !perfect : !won) {
        return "the status read \"" + verdict.status + "\" instead of \"" +
               (goal_ == Goal::Perfect ? kPerfect : "a win") + "\"";
    }
    // Messages count levels from one, so index 4 is reported as level 5.
    if (!verdict.done || (goal_ == Goal::Perfect && !verdict.plus)) {
        return "the saved progress does not record level " + std::to_string(levelNumber_ + 1) +
               (goal_ == Goal::Perfect ? " as won with the plus mark" : " as won");
    }
    return {};
}

}  // namespace nw::solve
