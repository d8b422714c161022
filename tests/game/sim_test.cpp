// nestward-sim as a user runs it: the real binary on the starter levels of this build, a script
// on standard input, dumps on standard output.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "platform/core/DataFolderLock.h"

namespace nw::test {
namespace {

struct SimRun {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string out;
};

// Runs the sim with `args` and the script on standard input; stderr goes to the test's log.
// `prefix` goes before the binary in a shell (limits, dropped capabilities).
SimRun RunSim(const std::string& args, const std::string& script, const std::string& prefix = "") {
    const ScratchFolder scratch;
    const auto scriptPath = scratch / "script.txt";
    std::ofstream(scriptPath) << script;
    std::string command =
        std::string(NESTWARD_SIM_BINARY) + " " + args + " --script - < " + scriptPath.string();
    if (!prefix.empty()) {
        command = "bash -c '" + prefix + " " + command + "'";
    }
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

// --- Faults of the system around the game ---

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every log line of every dump.
std::string LogOf(const SimRun& run) {
    std::string lines;
    for (const auto& dump : run.dumps) {
        for (const auto& line : dump["log"]) {
            lines += line.get<std::string>() + "\n";
        }
    }
    return lines;
}

// A save of a player well into the game, and the script that makes the game save it again
// (closing the menus with their defaults after menu 2), with dumps around it.
std::vector<std::byte> RichSave() {
    PlayerData progress;
    progress.coins = 40;
    progress.currentLevel = 5;
    for (int i = 0; i < 5; ++i) {
        (*progress.levelInfo)[static_cast<std::size_t>(i)] = LevelInfo{true, 3, 90.0f, true, 8.0f};
    }
    return WritePlayerData(progress, settings::kNrbfLibraryName);
}
constexpr const char* kSaveAgain = "0 dump\n5 call ShowMenu 2\n6 call CloseMenus true\n6 dump\n";

// Two games on one data folder: the second stops before it reads or writes anything, says why,
// and exits non-zero. The lock is held by another process for the whole test.
TEST(Sim, ASecondGameOnTheSameDataFolderStopsAndChangesNothing) {
    const ScratchFolder data;
    GameFixture::WriteAll(data / "save.dat", RichSave());
    int locked[2];
    int release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {  // the first game, as far as the folder is concerned
        ::close(locked[0]);
        ::close(release[1]);
        auto lock = DataFolderLock::Take(data.path().string());
        const char ready = lock ? 'y' : 'n';
        (void)!::write(locked[1], &ready, 1);
        char unused = 0;
        (void)!::read(release[0], &unused, 1);  // until the test is done
        ::_exit(0);
    }
    ::close(locked[1]);
    ::close(release[0]);
    char ready = 0;
    ASSERT_EQ(::read(locked[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'y');

    const ScratchFolder logs;
    const std::string command = std::string(NESTWARD_SIM_BINARY) + " --data " +
                                data.path().string() + " --script - >" + (logs / "out").string() +
                                " 2>" + (logs / "err").string() + " <<'EOF'\n" + kSaveAgain + "EOF";
    const int raw = std::system(command.c_str());
    ::close(release[1]);
    int held = 0;
    ::waitpid(holder, &held, 0);

    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 3);
    const std::string err = ReadText(logs / "err");
    EXPECT_NE(err.find("another game is running on the data folder '" + data.path().string()),
              std::string::npos)
        << err;
    EXPECT_EQ(ReadText(logs / "out"), "") << "nothing ran";
    EXPECT_EQ(GameFixture::ReadAll(data / "save.dat"), RichSave());
    EXPECT_EQ(Listing(data.path()), std::vector<std::string>{"save.dat"});

    // Once the other game is gone, this one runs.
    const SimRun alone = RunSim("--data " + data.path().string(), "0 dump\n");
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(alone.dumps.size(), 1u);
}

// Under a file-size limit (ulimit -f) a save's write would raise SIGXFSZ and kill the game:
// it fails as on a full disk instead, logged, with save.dat as it was, and the game goes on.
TEST(Sim, AFileSizeLimitFailsTheSaveLikeAFullDisk) {
    const ScratchFolder data;
    GameFixture::WriteAll(data / "save.dat", RichSave());
    ASSERT_GT(RichSave().size(), 1024u);
    const SimRun run = RunSim("--data " + data.path().string() + " --frames 20", kSaveAgain,
                              "ulimit -f 1 && exec");
    ASSERT_EQ(run.status, 0) << "killed by the limit";
    ASSERT_EQ(run.dumps.size(), 2u);
    const std::string log = LogOf(run);
    EXPECT_NE(log.find("progress not saved"), std::string::npos) << log;
    EXPECT_NE(log.find("File too large"), std::string::npos) << log;
    EXPECT_EQ(GameFixture::ReadAll(data / "save.dat"), RichSave());
    EXPECT_EQ(Listing(data.path()), std::vector<std::string>{"save.dat"});
}

// An intact save.dat the game may not read is not damaged: one line says so, the game plays
// without saving, and the file is left as it is. Root reads anything, so as root the game runs
// without the capabilities that override file permissions.
TEST(Sim, ASaveWithoutReadPermissionIsLeftAloneAndNothingIsSaved) {
    const ScratchFolder data;
    GameFixture::WriteAll(data / "save.dat", RichSave());
    std::filesystem::permissions(data / "save.dat", std::filesystem::perms::owner_write);
    const char* asUser =
        ::geteuid() == 0 ? "exec setpriv --bounding-set=-dac_override,-dac_read_search" : "exec";
    const SimRun run = RunSim("--data " + data.path().string(), kSaveAgain, asUser);
    std::filesystem::permissions(data / "save.dat", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    const std::string log = LogOf(run);
    EXPECT_NE(log.find("cannot be opened"), std::string::npos) << log;
    EXPECT_NE(log.find("Permission denied"), std::string::npos) << log;
    EXPECT_EQ(log.find("progress not saved"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(run.dumps[0]["coins"], 3) << "plays as a new player";
    EXPECT_EQ(GameFixture::ReadAll(data / "save.dat"), RichSave());
    EXPECT_EQ(Listing(data.path()), std::vector<std::string>{"save.dat"});
}

// Entries named like level files that are no files to read are left out of the catalogue with
// one line saying which and why; a level file far too large is refused before it is read.
TEST(Sim, OddLevelEntriesAreNamedAndAHugeLevelFileIsRefusedUnread) {
    const ScratchFolder packaged;
    const std::vector<std::byte> level =
        WriteLevel(LevelFromSource(kSmallLevel), settings::kNrbfLibraryName);
    GameFixture::WriteAll(packaged / "01.dat", level);
    GameFixture::WriteAll(packaged / "02.dat", level);
    std::filesystem::create_directory(packaged / "03.dat");
    ASSERT_EQ(::mkfifo((packaged / "04.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink(packaged / "gone" / "05.dat", packaged / "05.dat");
    GameFixture::WriteAll(packaged / "06.dat", level);
    std::filesystem::resize_file(packaged / "06.dat", std::uintmax_t{1} << 30);  // sparse

    const SimRun run = RunSim("--packaged " + packaged.path().string(),
                              "0 dump\n40 call LoadLevelNumber 2\n40 dump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["log"],
              nlohmann::json::array(
                  {"3 entry(ies) in the folder " + packaged.path().string() +
                   " named like level files are no files to read and are left out: 03.dat (a "
                   "folder), 04.dat (a FIFO), 05.dat (a link to '" +
                   (packaged / "gone" / "05.dat").string() + "', which does not exist)"}));
    const std::string refused = run.dumps[1]["log"].dump();
    EXPECT_NE(refused.find("level '06' not loaded"), std::string::npos) << refused;
    EXPECT_NE(refused.find("holds 1073741824 bytes"), std::string::npos) << refused;
    EXPECT_EQ(run.dumps[0]["levelCount"], 3);  // 01, 02 and 06
    EXPECT_EQ(run.dumps[1]["curLevelNum"], run.dumps[0]["curLevelNum"]) << "the board stays";
}

}  // namespace
}  // namespace nw::test
