/*
 * Plays random runs of the real game until a frame budget is spent and reports those that break an
 * invariant. RunSoak deals out seed, mode, level and length; Play boots a game on its own data
 * folder and, frame by frame, runs the lines RandomPlay gives it and lets PlayInvariants judge the
 * outcome. The lines pile up as they are run, so a break comes back with the script that led to
 * it, which WriteScript saves for replay.
 */
#include "Soak.h"

#include <fstream>
#include <ostream>
#include <vector>

#include "HeadlessGame.h"
#include "MirrorProgress.h"
#include "PlayInvariants.h"
#include "RandomPlay.h"
#include "SimScript.h"
#include "TemporaryFolder.h"
#include "flow/GameManager.h"
#include "platform/core/FolderPackagedFiles.h"

namespace nw::soak {

namespace {

// The title's input hold is half a second; play starts just after it.
constexpr std::int64_t kStartFrame = 31;

struct Run {
    std::uint32_t seed = 1;
    int level = 0;
    bool mirror = false;
    std::int64_t frames = 0;
};

// The script is empty when the mirrored progress could not be prepared, since no frame has run by
// then.
struct Break {
    std::int64_t frame = 0;
    std::string what;
    std::vector<std::string> script;
};

std::vector<sim::Command> Parse(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    auto parsed = sim::ParseScript(text);
    // The random player writes only lines the parser takes.
    return parsed ? std::move(*parsed) : std::vector<sim::Command>{};
}

// The folder behind dataPath must outlive the game: both callers declare it first, so the game is
// destroyed before it.
std::unique_ptr<sim::HeadlessGame> Boot(const SoakOptions& options, const Run& run,
                                        const std::string& dataPath) {
    sim::HeadlessGameOptions gameOptions;
    gameOptions.packaged = std::make_unique<FolderPackagedFiles>(options.packaged);
    gameOptions.dataPath = dataPath;
    gameOptions.seed = run.seed;
    return std::make_unique<sim::HeadlessGame>(std::move(gameOptions));
}

// Plays one run; returns the first break, if any.
std::optional<Break> Play(const SoakOptions& options, const Run& run, int levelCount) {
    sim::TemporaryFolder data("nestward-soak");
    if (run.mirror) {
        if (auto mirrored = sim::PrepareMirrorProgress(data.path()); !mirrored) {
            return Break{0, "no mirrored progress: " + mirrored.error(), {}};
        }
    }
    auto game = Boot(options, run, data.path());
    RandomPlay player(run.seed, levelCount);
    PlayInvariants invariants;
    std::vector<std::string> script;
    for (std::int64_t frame = 0; frame < run.frames; ++frame) {
        std::vector<std::string> lines;
        if (frame == 0) {
            lines.push_back("0 call LoadLevelNumber " + std::to_string(run.level));
        } else if (frame == kStartFrame) {
            lines.push_back(std::to_string(frame) + " call StartGame");
        } else if (frame > kStartFrame) {
            // The player sees the state the previous frame left, as this frame has not run yet.
            const GameManager& gm = game->game().gm();
            lines = player.LinesFor(frame, Screen{gm.inGame, gm.menuOpen, gm.Coins()});
        }
        // Kept before the frame runs, so the script also holds the lines of the frame that breaks.
        script.insert(script.end(), lines.begin(), lines.end());
        game->RunFrame(Parse(lines));
        // A quit ends the run as unbroken, and the frame that asked for it is not judged.
        if (game->quitRequested()) {
            break;
        }
        if (auto broken = invariants.Check(*game)) {
            script.push_back(std::to_string(frame) + " dump");
            return Break{frame, *broken, std::move(script)};
        }
    }
    return std::nullopt;
}

// Boots a throwaway game and runs one frame before reading the level list from its manager.
int CountLevels(const SoakOptions& options) {
    sim::TemporaryFolder data("nestward-soak");
    auto game = Boot(options, Run{}, data.path());
    game->RunFrame();
    return static_cast<int>(game->game().gm().levelFileNames.size());
}

// Seed 7 in mirror mode gives soak-7.mirror.script. A file of that name from an earlier soak is
// overwritten. On failure the returned text is a message instead of a path, and goes into the same
// report line.
std::string WriteScript(const SoakOptions& options, const Run& run, const Break& broken) {
    const std::string name = options.out + "/soak-" + std::to_string(run.seed) +
                             (run.mirror ? ".mirror" : "") + ".script";
    std::ofstream file(name, std::ios::binary);
    file << "# random play that broke at frame " << broken.frame << ": " << broken.what << "\n"
         << "# replay: nestward-sim" << (run.mirror ? " --mirror" : "") << " --seed " << run.seed
         << " --script " << name << "\n";
    for (const std::string& line : broken.script) {
        file << line << "\n";
    }
    return file ? name : "(the script could not be written to " + name + ")";
}

}  // namespace

int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err) {
    const int levels = CountLevels(options);
    if (levels == 0) {
        err << "nestward-soak: no levels in " << options.packaged << "\n";
        return 1;
    }
    std::vector<bool> modes;
    if (options.normal) {
        modes.push_back(false);
    }
    if (options.mirror) {
        modes.push_back(true);
    }
    int breaks = 0;
    std::int64_t spent = 0;
    std::int64_t played = 0;
    // With no mode chosen the loop must not start, as the index below would divide by zero.
    for (std::uint32_t n = 0; spent < options.frames && !modes.empty(); ++n) {
        Run run;
        run.seed = options.seed + n;
        run.mirror = modes[n % modes.size()];
        // A level is played in every chosen mode before the next one comes: with both modes, runs
        // 0 and 1 take level 0, runs 2 and 3 level 1.
        run.level = static_cast<int>((n / modes.size()) % static_cast<std::uint32_t>(levels));
        // The last run is cut to what is left: 100000 frames at 1100 a run make 90 full runs and
        // one of 1000.
        run.frames = std::min<std::int64_t>(options.framesPerRun, options.frames - spent);
        // Counted before the part is checked, so that every process numbers the runs alike and
        // stops at the same one.
        spent += run.frames;
        if (static_cast<int>(n % static_cast<std::uint32_t>(options.parts)) != options.part) {
            continue;
        }
        played += run.frames;
        if (auto broken = Play(options, run, levels)) {
            ++breaks;
            err << "nestward-soak: seed " << run.seed << (run.mirror ? " (mirror)" : "")
                << ", level " << run.level + 1 << ", frame " << broken->frame << ": "
                << broken->what << "\n  replay: " << WriteScript(options, run, *broken) << "\n";
        }
    }
    out << "nestward-soak: " << played << " frames over " << levels << " levels, " << breaks
        << " broken runs\n";
    return breaks;
}

}  // namespace nw::soak
