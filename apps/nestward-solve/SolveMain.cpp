/*
 * Turns a command line into a solved level: the options are parsed, the level file is read and
 * modelled, and a search proposes wins until one also holds up when replayed. The acceptor passed
 * to the search is where the two meet: it writes each candidate as a script and gives it to the
 * replay, so a script is printed only once the replay has confirmed it. A failure in any step
 * before the search ends the run with status 2. When no win is agreed to, the acceptor's counters
 * and the search's own state decide the message and the status.
 */
#include "SolveMain.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "GameTiming.h"
#include "LevelModel.h"
#include "ReplayCheck.h"
#include "ScriptWriter.h"
#include "Search.h"
#include "level/LevelCatalogue.h"
#include "level/LevelFile.h"
#include "platform/core/FileReader.h"
#include "platform/core/FolderPackagedFiles.h"
#include "progress/PlayerData.h"

namespace nw::solve {

namespace {

namespace fs = std::filesystem;

// Takes the place of the search's default of 16. A win counts once, when its form as found is
// turned down, whether for a model disagreement or for being fiddly; refused trimmed forms do not
// count.
constexpr int kMaxFiddlyRefusals = 64;

struct SolveOptions {
    fs::path level;
    bool mirror = false;
    Goal goal = Goal::Perfect;
    Playstyle style;
};

// The index in kMoveNames is cast straight to Move, so the table must keep the enum's order.
std::optional<Move> MoveNamed(const std::string& name) {
    for (std::size_t i = 0; i < kMoveNames.size(); ++i) {
        if (name == kMoveNames[i]) {
            return static_cast<Move>(i);
        }
    }
    return std::nullopt;
}

// The frames between presses at `hops` presses a second, rounded up to whole frames.
std::optional<int> PaceFrames(const std::string& hops) {
    constexpr int kFramesPerSecond = 60;
    // Lets through one character or exactly "10", so "05" and an empty value fail here; a single
    // character that is no digit falls to the range check below.
    if (hops.size() != 1 && hops != "10") {
        return std::nullopt;
    }
    const int perSecond = hops == "10" ? 10 : hops[0] - '0';
    if (perSecond < 1 || perSecond > 10) {
        return std::nullopt;
    }
    // Rounding up keeps the pace at or below the one asked for: 7 a second gives (60 + 6) / 7 = 9
    // frames, where 8 would allow 7.5 presses a second.
    return (kFramesPerSecond + perSecond - 1) / perSecond;
}

Result<SolveOptions, std::string> ParseOptions(const std::vector<std::string>& args) {
    SolveOptions options;
    bool haveLevel = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Tested before the branches below, which step to the next argument without looking at the
        // bound again.
        if ((arg == "--without" || arg == "--pace") && i + 1 == args.size()) {
            return Fail(arg + " needs a value");
        }
        if (arg == "--without") {
            const auto move = MoveNamed(args[++i]);
            if (!move) {
                return Fail("unknown move \"" + args[i] + "\" (dash, push, fall, swap or wait)");
            }
            // One bit a move, so repeated --without options add up and naming a move twice changes
            // nothing.
            options.style.movesLeftOut |=
                static_cast<std::uint8_t>(1u << static_cast<unsigned>(*move));
        } else if (arg == "--pace") {
            const auto frames = PaceFrames(args[++i]);
            if (!frames) {
                return Fail("--pace takes the presses a second, 1 to 10, not \"" + args[i] + "\"");
            }
            options.style.paceFrames = *frames;
        } else if (arg == "--mirror") {
            options.mirror = true;
        } else if (arg == "--any-win") {
            options.goal = Goal::AnyWin;
        } else if (arg.starts_with("--")) {
            // Has to follow the known options, or it would reject them too. What gets past it is
            // taken as the level, even with a single leading dash.
            return Fail("unknown option \"" + arg + "\"");
        } else if (haveLevel) {
            return Fail("one level at a time: \"" + arg + "\" is a second one");
        } else {
            options.level = arg;
            haveLevel = true;
        }
    }
    if (!haveLevel) {
        return Fail(std::string("no level file given"));
    }
    return options;
}

// The level's 0-based place in the catalogue of its folder, as the game numbers it.
Result<int, std::string> CatalogueNumber(const fs::path& level) {
    // A bare file name has an empty parent path; "." makes it the current folder.
    const fs::path folder = level.has_parent_path() ? level.parent_path() : fs::path(".");
    const FolderPackagedFiles files(folder);
    const LevelCatalogue catalogue(files, PlayerData::kLevelRecords);
    const std::string name = level.stem().string();
    const std::vector<std::string>& names = catalogue.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The stem alone is not enough: a file with the same stem but another extension would pass
        // for the catalogued level, so the full file name is compared as well.
        if (names[i] == name && catalogue.FileNameOf(name) == level.filename().string()) {
            return static_cast<int>(i);
        }
    }
    return Fail(level.string() + " is not among the levels the game lists in " + folder.string() +
                " (the first " + std::to_string(PlayerData::kLevelRecords) + " *.dat files there)");
}

// " without dash or push", for the messages of a search with moves left out.
std::string MovesLeftOut(const Playstyle& style) {
    std::string text;
    // Stays empty when no move is left out, so the message it is appended to reads on unchanged.
    for (std::size_t i = 0; i < kMoveNames.size(); ++i) {
        if (!style.Allows(static_cast<Move>(i))) {
            text += (text.empty() ? " without " : " or ") + std::string(kMoveNames[i]);
        }
    }
    return text;
}

}  // namespace

int RunSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto options = ParseOptions(args);
    if (!options) {
        err << "nestward-solve: " << options.error() << "\n" << kSolveUsage;
        return 2;
    }
    const fs::path& path = options->level;
    auto bytes = ReadWholeFile(path, kMaxLevelFileBytes);
    if (!bytes) {
        err << "nestward-solve: " << bytes.error().message << "\n";
        return 2;
    }
    auto level = ReadLevel(*bytes);
    if (!level) {
        err << "nestward-solve: " << path.string()
            << " is not a level file: " << level.error().ToString() << "\n";
        return 2;
    }
    auto model = LevelModel::Build(*level, options->mirror);
    if (!model) {
        err << "nestward-solve: " << path.string() << ": " << model.error() << "\n";
        return 2;
    }
    auto number = CatalogueNumber(path);
    if (!number) {
        err << "nestward-solve: " << number.error() << "\n";
        return 2;
    }
    const std::string name = path.stem().string();
    // The writer and the search both keep references to the model, so it must outlive them.
    const ScriptWriter writer(*model, name, *number, options->goal);
    const ReplayCheck replay(path.has_parent_path() ? path.parent_path() : fs::path("."), name,
                             *number, options->mirror, options->goal);
    // A win that only frame-perfect presses reach is passed over: many more of those may come
    // before a fair one than model faults would.
    SearchLimits limits;
    limits.maxRefusals = kMaxFiddlyRefusals;
    Search search(*model, options->goal, options->style, limits);
    int modelRefusals = 0;
    int fiddly = 0;
    // Returning true ends the search with this solution. Trimmed forms of a win are offered before
    // the win as found, so one win can raise the counters below more than once.
    const auto solution = search.Run([&](const Solution& found) {
        const ReplayVerdict verdict = replay.Check(writer.Script(found));
        if (!verdict.confirmed) {
            err << "nestward-solve: the game disagrees with the solver's model on a solution of "
                << found.presses.size() << " moves (" << verdict.problem << "); searching on\n";
            ++modelRefusals;
            return false;
        }
        // At a set pace the bird already stands longer than a late press would make it.
        const bool paced = options->style.paceFrames > 0;
        // Each press is made late on its own, with those after it shifted as much, and a single
        // lost replay refuses the solution. A win of 20 moves thus takes up to 21 replays.
        for (std::size_t press = 0; !paced && press < found.presses.size(); ++press) {
            const Solution late = WithPressLate(found, press, GameTiming::kLatePressFrames);
            if (!replay.Check(writer.Script(late)).confirmed) {
                ++fiddly;
                return false;
            }
        }
        return true;
    });
    if (solution) {
        // Only the script and its closing comment lines go to `out`; messages go to `err`, so the
        // output can be redirected into a script file.
        out << writer.Script(*solution)
            << ScriptWriter::Summary(*solution, search.statesSearched());
        return 0;
    }
    const char* what = options->goal == Goal::Perfect ? "perfect win" : "win";
    // Blames the timing only when the model was never contradicted; one disagreement sends the run
    // to the next branch, however many fiddly wins there were.
    if (modelRefusals == 0 && fiddly > 0) {
        err << "nestward-solve: " << path.string() << ": every " << what << " found (" << fiddly
            << ") needs frame-perfect presses: none wins with any one press "
            << GameTiming::kLatePressFrames << " frames late (" << search.statesSearched()
            << " states searched)\n";
        return 1;
    }
    if (modelRefusals > 0) {
        err << "nestward-solve: " << path.string() << ": the game refused " << modelRefusals
            << " of the solutions found; the solver's model is wrong here ("
            << search.statesSearched() << " states searched)\n";
        return 3;
    }
    // Set by the state limit alone. A search stopped by too many refusals has already returned
    // above, since each refusal raises one of the two counters.
    if (search.gaveUp()) {
        err << "nestward-solve: " << path.string() << ": no " << what << " found within "
            << search.statesSearched() << " states; the search gave up\n";
        return 1;
    }
    // Here the search ran out of states, but the skipped presses keep that from proving there is
    // no win, hence a status apart from 1.
    if (search.leftOut() > 0) {
        err << "nestward-solve: " << path.string() << ": no " << what
            << " found among the moves the solver models, but it left out " << search.leftOut()
            << " presses whose outcome it does not follow (a boulder or a log onto a sunken pad, "
               "a dash over an egg on a sunken pad), so a win may still exist ("
            << search.statesSearched() << " states searched)\n";
        return 4;
    }
    // Nothing was refused, cut short or left out, so the message can speak of the level itself,
    // qualified by mirror mode and the excluded moves.
    err << "nestward-solve: " << path.string() << " has no " << what
        << (options->mirror ? " in mirror mode" : "") << MovesLeftOut(options->style) << " ("
        << search.statesSearched() << " states searched)\n";
    return 1;
}

}  // namespace nw::solve
