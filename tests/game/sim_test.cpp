// nestward-sim as a user runs it: the real binary on the starter levels of this build, a script
// on standard input, dumps on standard output.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameFixture.h"

namespace nw::test {
namespace {

struct SimRun {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string out;
};

// Runs the sim with `args` and the script on standard input; stderr goes to the test's log.
SimRun RunSim(const std::string& args, const std::string& script) {
    const ScratchFolder scratch;
    const auto scriptPath = scratch / "script.txt";
    std::ofstream(scriptPath) << script;
    const std::string command =
        std::string(NESTWARD_SIM_BINARY) + " " + args + " --script - < " + scriptPath.string();
    SimRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::array<char, 65536> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), got);
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        run.dumps.push_back(nlohmann::json::parse(line));
    }
    return run;
}

TEST(Sim, FrameZeroShowsTheTitleScreenOfANewPlayerAndCreatesTheProgressFile) {
    const ScratchFolder data;
    const SimRun run = RunSim("--data " + data.path().string(), "0 dump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_EQ(run.dumps.size(), 1u);
    const auto& dump = run.dumps[0];
    EXPECT_EQ(dump["frame"], 0);
    EXPECT_EQ(dump["inGame"], false);
    EXPECT_EQ(dump["playing"], false);
    EXPECT_EQ(dump["menus"], nlohmann::json::array({1}));
    EXPECT_EQ(dump["coins"], 3);
    EXPECT_EQ(dump["levelFile"], "01");
    EXPECT_GE(dump["levelCount"].get<int>(), 5);
    ASSERT_EQ(dump["tags"].size(), 10u);
    int starts = 0;
    for (const auto& column : dump["tags"]) {
        for (const auto& tag : column) {
            starts += tag == "Start" ? 1 : 0;
        }
    }
    EXPECT_EQ(starts, 1) << "the first level's board is built under the title";
    EXPECT_TRUE(std::filesystem::exists(data / "save.dat"));
}

TEST(Sim, PlayBeginsTwoTenthsOfASecondAfterTheResetThatStartGameMakes) {
    // The input hold lasts 0.5 s: a start at frame 10 is ignored, one at frame 40 starts play.
    const SimRun run = RunSim("",
                              "10 call StartGame\n11 dump\n40 call StartGame\n"
                              "40 dump\n51 dump\n52 dump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[0]["inGame"], false) << "refused during the input hold";
    EXPECT_EQ(run.dumps[1]["inGame"], true);
    EXPECT_EQ(run.dumps[1]["playing"], false) << "the reset clears it";
    // The reset at frame 40 schedules LetsGo 0.2 s (12 frames) later.
    EXPECT_EQ(run.dumps[2]["playing"], false);
    EXPECT_EQ(run.dumps[3]["playing"], true);
    EXPECT_EQ(run.dumps[3]["timing"], true);
    EXPECT_EQ(run.dumps[3]["menus"], nlohmann::json::array({0}));
}

TEST(Sim, ABadScriptLineStopsTheRunBeforeStartUpAndNamesTheLine) {
    const ScratchFolder data;
    const std::string command = std::string(NESTWARD_SIM_BINARY) + " --data " +
                                data.path().string() +
                                " --script - 2>&1 <<'EOF'\n0 dump\n# fine\n3 jump UP\nEOF";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), got);
    }
    const int raw = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(out.find("line 3"), std::string::npos) << out;
    EXPECT_NE(out.find("3 jump UP"), std::string::npos) << out;
    EXPECT_EQ(out.find("{\"frame\""), std::string::npos) << "nothing ran";
    EXPECT_FALSE(std::filesystem::exists(data / "save.dat")) << "start-up never ran";
}

// The keys work the menus as they do in the window: A presses the title's Play, Start opens
// the settings, DOWN walks the focus to Close and A presses it. The menu uses those presses, so
// the game never sees them: no restart, no coin spent, no try counted. Once no menu shows, the
// same A is the game's and restarts the try for a coin.
TEST(Sim, KeysWorkTheMenusAndWhatTheMenusUseNeverReachesTheGame) {
    std::string script = "40 press A\n41 dump\n120 press Start\n121 dump\n";
    for (int frame = 122; frame <= 126; ++frame) {
        script += std::to_string(frame) + " press DOWN\n" + std::to_string(frame) + " dump\n";
    }
    script += "127 press A\n127 dump\n150 dump\n151 press A\n151 dump\n";
    const SimRun run = RunSim("", script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 10u);
    const auto& started = run.dumps[0];
    EXPECT_EQ(started["inGame"], true) << "A pressed the focused Play button";
    EXPECT_EQ(started["ui"]["focus"], nullptr) << "in play no menu takes the keys";
    const int tries = started["tries"];

    const std::vector<std::string> walk = {"VolumeSlider", "SpeedSlider", "MusicToggle",
                                           "Fast",         "EraseButton", "CloseButton"};
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const auto& dump = run.dumps[1 + i];
        EXPECT_EQ(dump["menus"], nlohmann::json::array({2}));
        EXPECT_EQ(dump["ui"]["focus"]["name"], walk[i]) << "after " << i << " presses of DOWN";
        EXPECT_EQ(dump["bird"]["moving"], false);
    }
    for (std::size_t i : {7u, 8u}) {
        const auto& closed = run.dumps[i];
        EXPECT_EQ(closed["menus"], nlohmann::json::array({0})) << "A pressed Close";
        EXPECT_EQ(closed["playing"], true);
        EXPECT_EQ(closed["coins"], 3) << "the menu's A restarted nothing";
        EXPECT_EQ(closed["tries"], tries);
    }
    EXPECT_EQ(run.dumps[9]["coins"], 2) << "outside the menus A restarts the try";
    EXPECT_EQ(run.dumps[9]["tries"], tries + 1);
}

// A tap goes the window's path for a finger: on the title's Play button it starts play, and a
// tap beside every control does nothing.
TEST(Sim, ATapPressesTheControlUnderTheFinger) {
    const SimRun beside = RunSim("", "40 tap 900 300\n41 dump\n");
    const SimRun onPlay = RunSim("", "40 tap 640 300\n41 dump\n");
    ASSERT_EQ(beside.status, 0);
    ASSERT_EQ(onPlay.status, 0);
    EXPECT_EQ(beside.dumps.at(0)["inGame"], false);
    EXPECT_EQ(onPlay.dumps.at(0)["inGame"], true);
}

// The on-screen controls are for touch: a desktop player who only uses keys never sees them;
// a touch of the screen shows them and the next key press hides them again.
TEST(Sim, TheTouchControlsShowOnceTheScreenIsTouchedAndHideOnAKey) {
    const SimRun run = RunSim("",
                              "40 call StartGame\n100 dump\n101 tap 640 500\n101 dump\n"
                              "102 press RIGHT\n102 dump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["ui"]["touchControls"], false);
    EXPECT_EQ(run.dumps[1]["ui"]["touchControls"], true);
    EXPECT_EQ(run.dumps[2]["ui"]["touchControls"], false);
}

TEST(Sim, TheSameScriptAndSeedPrintTheSameDumps) {
    const std::string script =
        "0 dumpeach\n40 call StartGame\n60 press RIGHT\n70 press UP\n90 call ShowMenu 2\n";
    const SimRun first = RunSim("--frames 120 --seed 7", script);
    const SimRun second = RunSim("--frames 120 --seed 7", script);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.dumps.size(), 120u);
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
}  // namespace nw::test
