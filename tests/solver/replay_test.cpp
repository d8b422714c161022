// The replay check, the game's word on a solution: it confirms a script that wins as promised
// and says what went wrong with one that does not.

#include <gtest/gtest.h>

#include <string>

#include "ReplayCheck.h"
#include "SolverKit.h"

namespace nw::test {
namespace {

// On the fixture's board the bird starts at x = 2; the first press takes it to the egg on the
// grass at x = 3, the second to the nest at x = 4.
const std::string kWinning =
    "0 call LoadLevelNumber 0\n40 call StartGame\n53 press RIGHT\n59 press RIGHT\n94 dump\n164 "
    "dump\n";

// GoogleTest builds a new fixture for each test, so every test gets its own folder with a newly
// written 01.dat.
class Replay : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteLevelFile(folder_, BoardSource({{4, "~ ~ S \" N ~ ~ ~ ~ ~"}}, "egg x=3 y=4"));
    }

    // Expects level "01" at index 0, the place kWinning loads; a test for another level builds its
    // own ReplayCheck.
    solve::ReplayVerdict Check(const std::string& script, bool mirror = false,
                               solve::Goal goal = solve::Goal::Perfect) const {
        return solve::ReplayCheck(folder_.path(), "01", 0, mirror, goal).Check(script);
    }

    ScratchFolder folder_;
};

TEST_F(Replay, ConfirmsAPerfectWinThatIsSavedWithThePlusMark) {
    const solve::ReplayVerdict verdict = Check(kWinning);
    EXPECT_TRUE(verdict.confirmed) << verdict.problem;
    EXPECT_EQ(verdict.status, "Perfect! :)");
    EXPECT_EQ(verdict.level, "01");
    EXPECT_FALSE(verdict.mirror);
    EXPECT_TRUE(verdict.done);
    EXPECT_TRUE(verdict.plus);
}

// The script is kWinning without its second press, so the bird stops on the grass with the nest
// still a step away.
TEST_F(Replay, RefusesAScriptThatDoesNotWin) {
    const solve::ReplayVerdict verdict =
        Check("0 call LoadLevelNumber 0\n40 call StartGame\n53 press RIGHT\n94 dump\n164 dump\n");
    EXPECT_FALSE(verdict.confirmed);
    EXPECT_FALSE(verdict.done);
    EXPECT_NE(verdict.problem.find("instead of \"Perfect! :)\""), std::string::npos)
        << verdict.problem;
}

TEST_F(Replay, RefusesAWinInTheWrongModeOrOnTheWrongLevel) {
    const solve::ReplayVerdict mirrored = Check(kWinning, true);
    EXPECT_FALSE(mirrored.confirmed) << "mirrored, RIGHT walks off the other way";
    EXPECT_TRUE(mirrored.mirror);
    // The script still loads level 0, which is "01", while the check is told to expect "02" at
    // index 1.
    const solve::ReplayVerdict elsewhere =
        solve::ReplayCheck(folder_.path(), "02", 1, false, solve::Goal::Perfect).Check(kWinning);
    EXPECT_FALSE(elsewhere.confirmed);
    EXPECT_NE(elsewhere.problem.find("not '02'"), std::string::npos) << elsewhere.problem;
}

// An unreadable script must come back as an unconfirmed verdict that names the offending line.
TEST_F(Replay, RefusesAScriptThatDoesNotRead) {
    const solve::ReplayVerdict verdict = Check("0 jump\n");
    EXPECT_FALSE(verdict.confirmed);
    EXPECT_NE(verdict.problem.find("line 1"), std::string::npos) << verdict.problem;
}

}  // namespace
}  // namespace nw::test
