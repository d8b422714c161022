// nestward-solve on small boards whose answers are known: it finds them, the game confirms
// them, and it says so plainly when there is nothing to find or the input is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "SolverKit.h"

namespace nw::test {
namespace {

struct KnownBoard {
    const char* name;
    std::map<int, std::string> rows;
    const char* extra;
    std::vector<std::string> flags;
    int status;                        // 0 solved, 1 no solution
    std::vector<std::string> presses;  // the expected "FRAME press ACTION" lines, when solved
};

class Known : public ::testing::TestWithParam<KnownBoard> {};

TEST_P(Known, SolvesAsExpected) {
    const KnownBoard& board = GetParam();
    const ScratchFolder folder;
    const auto level = WriteLevelFile(folder, BoardSource(board.rows, board.extra));
    std::vector<std::string> args = {level.string()};
    args.insert(args.end(), board.flags.begin(), board.flags.end());
    const SolveRun run = Solve(args);
    ASSERT_EQ(run.status, board.status) << run.err << run.out;
    if (board.status != 0) {
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("has no"), std::string::npos) << run.err;
        const auto without = std::find(board.flags.begin(), board.flags.end(), "--without");
        if (without != board.flags.end()) {
            EXPECT_NE(run.err.find("without " + *std::next(without)), std::string::npos) << run.err;
        }
        return;
    }
    EXPECT_EQ(PressLines(run.out), board.presses) << run.out;
    EXPECT_NE(run.out.find("0 call LoadLevelNumber 0\n40 call StartGame\n"), std::string::npos);
    EXPECT_NE(run.out.find("# moves: " + std::to_string(board.presses.size()) + "\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("# states searched: "), std::string::npos);
    EXPECT_EQ(run.err, "") << "the game confirmed the first solution found";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Known,
    ::testing::Values(
        KnownBoard{"StraightPath",
                   {{4, "~ ~ S = = N ~ ~ ~ ~"}},
                   "egg x=4 y=4",
                   {},
                   0,
                   {"53 press RIGHT", "59 press RIGHT", "65 press RIGHT"}},
        // The grass is left and taken again for its seed, which pays for the dash.
        KnownBoard{"SeedForADash",
                   {{4, "~ ~ S \" = ~ = N ~ ~"}},
                   "egg x=6 y=4",
                   {},
                   0,
                   {"53 press RIGHT", "59 press RIGHT", "65 press LEFT", "71 press RIGHT",
                    "77 press RIGHT", "83 press RIGHT"}},
        // Each move left out in turn where a level needs it: the search finds no perfect win.
        KnownBoard{"SeedForADashWithoutDash",
                   {{4, "~ ~ S \" = ~ = N ~ ~"}},
                   "egg x=6 y=4",
                   {"--without", "dash"},
                   1,
                   {}},
        KnownBoard{"PushToTheNest",
                   {{5, "~ ~ ~ ~ N ~ ~ ~ ~ ~"}, {4, "~ ~ S = @ = ~ ~ ~ ~"}},
                   "egg x=3 y=4\nitem itemID=seeds x=3 y=4",
                   {},
                   0,
                   {"53 press RIGHT", "59 press RIGHT", "65 press UP"}},
        KnownBoard{"PushToTheNestWithoutPush",
                   {{5, "~ ~ ~ ~ N ~ ~ ~ ~ ~"}, {4, "~ ~ S = @ = ~ ~ ~ ~"}},
                   "egg x=3 y=4\nitem itemID=seeds x=3 y=4",
                   {"--without", "push"},
                   1,
                   {}},
        // At three presses a second each press comes 20 frames after the last.
        KnownBoard{"PushToTheNestAtAPace",
                   {{5, "~ ~ ~ ~ N ~ ~ ~ ~ ~"}, {4, "~ ~ S = @ = ~ ~ ~ ~"}},
                   "egg x=3 y=4\nitem itemID=seeds x=3 y=4",
                   {"--pace", "3"},
                   0,
                   {"53 press RIGHT", "73 press RIGHT", "93 press UP"}},
        // The second egg is met with the first in the beak: a swap puts the first down.
        KnownBoard{"SwapOnTheWay",
                   {{4, "~ ~ S = = N ~ ~ ~ ~"}},
                   "egg slot=1 x=3 y=4\negg slot=0 x=4 y=4",
                   {},
                   0,
                   {"53 press RIGHT", "59 press RIGHT", "65 press RIGHT", "71 press LEFT",
                    "77 press LEFT", "83 press RIGHT", "89 press RIGHT"}},
        KnownBoard{"SwapOnTheWayWithoutSwap",
                   {{4, "~ ~ S = = N ~ ~ ~ ~"}},
                   "egg slot=1 x=3 y=4\negg slot=0 x=4 y=4",
                   {"--without", "swap"},
                   1,
                   {}},
        KnownBoard{"WaterTooWideToDash", {{4, "~ ~ S = ~ ~ = N ~ ~"}}, "egg x=6 y=4", {}, 1, {}},
        // Grass out in the water cannot be covered: a win, but never a perfect one.
        KnownBoard{"CoverageOutOfReach",
                   {{7, "~ ~ ~ ~ ~ ~ ~ \" ~ ~"}, {4, "~ ~ S \" = N ~ ~ ~ ~"}},
                   "egg x=4 y=4",
                   {},
                   1,
                   {}},
        KnownBoard{"CoverageOutOfReachAnyWin",
                   {{7, "~ ~ ~ ~ ~ ~ ~ \" ~ ~"}, {4, "~ ~ S \" = N ~ ~ ~ ~"}},
                   "egg x=4 y=4",
                   {"--any-win"},
                   0,
                   {"53 press RIGHT", "59 press RIGHT", "65 press RIGHT"}},
        // The only egg is in the second slot: delivered out of order, so never perfect.
        KnownBoard{"OutOfOrderAnyWin",
                   {{4, "~ ~ S = N ~ ~ ~ ~ ~"}},
                   "egg slot=1 x=3 y=4",
                   {"--any-win"},
                   0,
                   {"53 press RIGHT", "59 press RIGHT"}},
        KnownBoard{"OutOfOrderNeverPerfect",
                   {{4, "~ ~ S = N ~ ~ ~ ~ ~"}},
                   "egg slot=1 x=3 y=4",
                   {},
                   1,
                   {}},
        // The egg waits on the far pad, which goes under half a second after the landing that
        // takes it: the only way back lands on the near pad again while it is still dipping.
        KnownBoard{"BackOverADippingPad",
                   {{4, "~ N S o o ~ ~ ~ ~ ~"}},
                   "egg x=4 y=4",
                   {},
                   0,
                   {"53 press RIGHT", "59 press RIGHT", "65 press LEFT", "71 press LEFT",
                    "77 press LEFT"}},
        // The second egg lies in the way to the first: taking the first swaps the second down
        // onto the pad, where it is fetched once the pad is up again (fetched while the pad
        // still dips, a press a little late would drown the bird).
        KnownBoard{"SwapAnEggOntoAPad",
                   {{4, "~ N = o = S ~ ~ ~ ~"}},
                   "egg x=2 y=4\negg slot=1 x=4 y=4",
                   {},
                   0,
                   {"53 press LEFT", "59 press LEFT", "65 press LEFT", "71 press LEFT",
                    "95 press RIGHT", "155 press RIGHT", "161 press LEFT", "167 press LEFT"}},
        // Mirrored, the board runs right to left and the camera's fourth position turns the
        // presses: moving to x - 1 is DOWN.
        KnownBoard{"Mirror",
                   {{4, "~ ~ S = N ~ ~ ~ ~ ~"}},
                   "egg x=3 y=4",
                   {"--mirror"},
                   0,
                   {"53 press DOWN", "59 press DOWN"}}),
    [](const ::testing::TestParamInfo<KnownBoard>& board) {
        return std::string(board.param.name);
    });

TEST(Solve, WaitsForAPadToGoUnderToJumpBackOverIt) {
    // Over the pad to the egg; the pad is still dipping, so the bird waits on the rock until
    // it is under (frame 95: landed on in 64, under from 94) and dashes back over it, paid
    // for by the seed bag. Walking back once the pad is up would take a move more.
    const ScratchFolder folder;
    const auto level =
        WriteLevelFile(folder, BoardSource({{5, "~ ~ ~ N ~ ~ ~ ~ ~ ~"}, {4, "~ ~ S = o = ~ ~ ~ ~"}},
                                           "egg x=5 y=4\nitem itemID=seeds x=3 y=4"));
    const SolveRun run = Solve({level.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PressLines(run.out),
              (std::vector<std::string>{"53 press RIGHT", "59 press RIGHT", "65 press RIGHT",
                                        "95 press LEFT", "101 press UP"}))
        << run.out;
}

// The nest is out of reach, so there is no win; but the boulder can be pushed onto the pad once
// the pad is under, which the model does not follow: the solver cannot say "no win" then.
TEST(Solve, MovesLeftOutOfTheModelAreNotCalledNoWin) {
    const ScratchFolder folder;
    const auto level = WriteLevelFile(
        folder,
        BoardSource(
            {{5, "~ ~ = = = = = ~ ~ ~"}, {4, "~ ~ = o @ = S ~ ~ ~"}, {0, "N ~ ~ ~ ~ ~ ~ ~ ~ ~"}},
            "egg x=2 y=4\nitem itemID=seeds x=6 y=5"));
    const SolveRun run = Solve({level.string(), "--any-win"});
    EXPECT_EQ(run.status, 4) << run.err;
    EXPECT_NE(run.err.find("presses whose outcome it does not follow"), std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST(Solve, BadInputIsRefusedWithStatus2AndAReason) {
    const ScratchFolder folder;
    const auto level =
        WriteLevelFile(folder, BoardSource({{4, "~ ~ S = N ~ ~ ~ ~ ~"}}, "egg x=3 y=4"));
    std::ofstream(folder / "02.dat", std::ios::binary)
        << std::string("\x00\x01\x02 not a level", 16);
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{}, "no level file given"},
        {{level.string(), "--fast"}, "unknown option \"--fast\""},
        {{level.string(), "--without", "fly"}, "unknown move \"fly\""},
        {{level.string(), "--without"}, "--without needs a value"},
        {{level.string(), "--pace", "0"}, "--pace takes the presses a second"},
        {{level.string(), "--pace", "12"}, "--pace takes the presses a second"},
        {{level.string(), level.string()}, "one level at a time"},
        {{(folder / "missing.dat").string()}, "missing.dat"},
        {{(folder / "02.dat").string()}, "is not a level file: byte "},
    };
    for (const auto& bad : cases) {
        const SolveRun run = Solve(bad.args);
        EXPECT_EQ(run.status, 2) << bad.says;
        EXPECT_NE(run.err.find(bad.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(Solve, AnEggWhereTheBirdCannotStandIsNamed) {
    const ScratchFolder folder;
    const auto level =
        WriteLevelFile(folder, BoardSource({{4, "~ ~ S = N ~ ~ ~ ~ ~"}}, "egg x=6 y=4"));
    const SolveRun run = Solve({level.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("egg slot 0 lies at (6, 4)"), std::string::npos) << run.err;
}

TEST(Solve, TheScriptNamesTheLevelByItsPlaceInItsFolder) {
    const ScratchFolder folder;
    WriteLevelFile(folder, BoardSource({{4, "~ ~ S = N ~ ~ ~ ~ ~"}}, "egg x=3 y=4"), "01");
    const auto second = WriteLevelFile(
        folder,
        BoardSource({{4, "~ ~ S N ~ ~ ~ ~ ~ ~"}, {5, "~ ~ = ~ ~ ~ ~ ~ ~ ~"}}, "egg x=2 y=5"), "02");
    const SolveRun run = Solve({second.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("0 call LoadLevelNumber 1\n"), std::string::npos) << run.out;
    EXPECT_EQ(PressLines(run.out),
              (std::vector<std::string>{"53 press UP", "59 press DOWN", "65 press RIGHT"}));
}

}  // namespace
}  // namespace nw::test
