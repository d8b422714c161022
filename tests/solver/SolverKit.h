#pragma once
// Helpers for the solver's tests: boards drawn as level sources and written as level files in
// a folder of their own (the solver reads files, and replays them from their folder), the
// solver run in-process, and the real game played frame by frame on such a folder.

#include <gtest/gtest.h>

#include "ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessGame.h"
#include "MirrorProgress.h"
#include "SolveMain.h"
#include "flow/GameManager.h"
#include "level/LevelFile.h"
#include "level/LevelSource.h"
#include "platform/core/FolderPackagedFiles.h"
#include "platform/core/Settings.h"
#include "player/PlayerController.h"

namespace nw::test {

// A level source whose board is open water but for the rows given (row number -> ten
// symbols), with extra lines (eggs, items, fields) after the board.
inline std::string BoardSource(const std::map<int, std::string>& rows,
                               std::string_view extra = {}) {
    std::string source = "levelName: \"Solver Test\"\nboard:\n";
    for (int y = 9; y >= 0; --y) {
        const auto row = rows.find(y);
        source += "  " + std::to_string(y) + " | ";
        source += row != rows.end() ? row->second : std::string("~ ~ ~ ~ ~ ~ ~ ~ ~ ~");
        source += " |\n";
    }
    source += extra;
    source += "\n";
    return source;
}

// Writes the source as NAME.dat in `folder`; returns the file's path.
inline std::filesystem::path WriteLevelFile(const ScratchFolder& folder, std::string_view source,
                                            std::string_view name = "01") {
    auto level = ParseLevelSource(source);
    EXPECT_TRUE(level) << (level ? std::string() : level.error().what);
    const std::filesystem::path path = folder / (std::string(name) + ".dat");
    if (level) {
        const std::vector<std::byte> bytes = WriteLevel(*level, settings::kNrbfLibraryName);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

struct SolveRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline SolveRun Solve(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    SolveRun run;
    run.status = solve::RunSolve(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The script's press lines, "FRAME press ACTION", in order.
inline std::vector<std::string> PressLines(const std::string& script) {
    std::vector<std::string> presses;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" press ") != std::string::npos) {
            presses.push_back(line);
        }
    }
    return presses;
}

// The real game on the levels of `folder`, from a new player (mirror mode's when asked).
class PlayedGame {
  public:
    explicit PlayedGame(const ScratchFolder& folder, bool mirror = false) {
        std::filesystem::create_directories(data_ / "data");
        if (mirror) {
            EXPECT_TRUE(sim::PrepareMirrorProgress((data_ / "data").string()));
        }
        sim::HeadlessGameOptions options;
        options.packaged = std::make_unique<FolderPackagedFiles>(folder.path());
        options.dataPath = (data_ / "data").string();
        game_ = std::make_unique<sim::HeadlessGame>(std::move(options));
    }

    // Runs frames up to and including `last`, with the script's commands at their frames, and
    // calls `watch` at the end of every frame.
    void Run(std::string_view script, std::int64_t last,
             const std::function<void(std::int64_t)>& watch = {}) {
        auto commands = sim::ParseScript(script);
        ASSERT_TRUE(commands) << commands.error().Message();
        std::map<std::int64_t, std::vector<sim::Command>> byFrame;
        for (const sim::Command& command : *commands) {
            byFrame[command.frame].push_back(command);
        }
        while (game_->nextFrame() <= last) {
            const std::int64_t frame = game_->nextFrame();
            game_->RunFrame(byFrame[frame]);
            if (watch) {
                watch(frame);
            }
        }
    }

    GameManager& gm() { return game_->game().gm(); }
    PlayerController& pc() { return game_->game().pc(); }
    std::string Tag(int x, int y) {
        const auto& tile =
            gm().tiles.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
        return tile ? tile->tag() : std::string("<none>");
    }

  private:
    ScratchFolder data_;
    std::unique_ptr<sim::HeadlessGame> game_;
};

}  // namespace nw::test
