// Timed routines and delayed calls: when they run, resume and end.

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace nw::test {
namespace {

using Journal = std::vector<std::string>;

// A component whose routines write into a journal; tests start them from outside.
class Runner : public Component {
  public:
    // The journal is borrowed, not owned, and has to stay alive for as long as routines may write
    // to it.
    explicit Runner(Journal* journal) : journal_(journal) {}
    Runner(const Runner&) = default;

    // The label is taken by value on purpose: a coroutine copies its parameters into its frame,
    // while a reference to the caller's temporary string would dangle after the first wait.
    // Steps("a", 2) writes a.0, a.1 and a.2, one entry per stretch between waits.
    Routine Steps(std::string label, int waits) {
        journal_->push_back(label + ".0");
        for (int i = 1; i <= waits; ++i) {
            co_await NextFrame{};
            journal_->push_back(label + "." + std::to_string(i));
        }
    }
    // Writes the frame number at the moment of resuming, so a test can state exactly when a wait
    // ended: "half@30" means frame 30.
    Routine AfterSeconds(std::string label, float seconds) {
        co_await WaitForSeconds{seconds};
        journal_->push_back(label + "@" + std::to_string(time().frameCount));
    }
    Routine AfterRealSeconds(std::string label, float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        journal_->push_back(label + "@" + std::to_string(time().frameCount));
    }
    Routine AtEndOfFrame(std::string label) {
        co_await WaitForEndOfFrame{};
        journal_->push_back(label);
    }
    // The stretch before the first wait runs inside StartRoutine, when self has not been assigned
    // yet, so stopping there would act on an empty handle.
    Routine StopsItself() {
        journal_->push_back("self.0");
        co_await NextFrame{};  // by now the starter holds the handle
        self.Stop();
        journal_->push_back("self.runs on to its wait");
        // Stop does not unwind a body that is running. The routine gets as far as this wait and is
        // dropped there, so the line after it must not appear in the journal.
        co_await NextFrame{};
        journal_->push_back("self.resumed");
    }

    // Filled by the test with the result of StartRoutine, for StopsItself to use.
    Co self;

  private:
    Journal* journal_;
};

// Members are built in the order they are declared: the scene first, then the journal, then the
// object and the component that use them. Changing the order would hand out references to things
// not yet built.
struct RoutineTest : ::testing::Test {
    SceneFixture f;
    Journal journal;
    GameObject& object = f.scene.CreateObject("runner");
    Runner& runner = object.AddComponent<Runner>(&journal);

    void SetUp() override { f.scene.FinishLoading(); }
};

TEST_F(RoutineTest, AStartedRoutineRunsToItsFirstWaitBeforeTheStarterGoesOn) {
    runner.StartRoutine(runner.Steps("a", 2));
    journal.push_back("starter");
    EXPECT_EQ(journal, (Journal{"a.0", "starter"}));
    // One frame takes the routine over exactly one NextFrame wait.
    f.Frames(1);
    EXPECT_EQ(journal.back(), "a.1");
    f.Frames(1);
    EXPECT_EQ(journal.back(), "a.2");
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    f.scene.time().timeScale = 0.5f;
    f.Frames(1);  // frame 0
    runner.StartRoutine(runner.AfterSeconds("scaled", 0.5f));
    runner.StartRoutine(runner.AfterRealSeconds("real", 0.5f));
    f.Frames(120);
    // Started after frame 0, whose clock reads 0: at half speed 0.5 s of game time is 60
    // frames, 0.5 s of real time 30.
    EXPECT_EQ(journal, (Journal{"real@30", "scaled@60"}));
}

TEST_F(RoutineTest, AWaitOfHalfASecondAtSixtyFramesResumesInTheThirtiethFrame) {
    runner.StartRoutine(runner.AfterSeconds("half", 0.5f));  // before frame 0, at time 0
    // Frames 0 to 30 make 31 frames, and frame 30 reads 30/60 = 0.5. A clock that adds up rounded
    // floats could read slightly less there and resume the routine in frame 31.
    f.Frames(31);
    EXPECT_EQ(journal, (Journal{"half@30"})) << "float sums of 1/60 must not slip a frame";
}

TEST_F(RoutineTest, ALongFrameResumesEveryDueWaitInTimeOrder) {
    // The later wait is started first, so the expected order can only come from the due times and
    // not from the order of starting.
    runner.StartRoutine(runner.AfterSeconds("late", 0.9f));
    runner.StartRoutine(runner.AfterSeconds("early", 0.1f));
    // The step passed to a frame shows up in the clock of the next frame, which is why the jump of
    // 2.0 needs one more frame before the waits see it. By then 0.1 and 0.9 are both overdue.
    f.Frames(1, 0.0f);
    f.Frames(1, 2.0f);  // frame 1 reads time 0; frame 2 reads 2.0
    f.Frames(1, 0.0f);
    EXPECT_EQ(journal, (Journal{"early@2", "late@2"}));
}

TEST_F(RoutineTest, EndOfFrameResumesComeAfterNextFrameResumesAndAfterDrawing) {
    f.scene.SetRenderHook([&](Scene&) { journal.push_back("render"); });
    // Started before the other routine, yet its entry comes last: the kind of wait decides the
    // place in the frame, not the order of starting.
    runner.StartRoutine(runner.AtEndOfFrame("eof"));
    runner.StartRoutine(runner.Steps("next", 1));
    f.Frames(1);
    EXPECT_EQ(journal, (Journal{"next.0", "next.1", "render", "eof"}));
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumes) {
    Co co = runner.StartRoutine(runner.Steps("a", 5));
    f.Frames(1);
    EXPECT_TRUE(co.Running());
    runner.StopRoutine(co);
    // The handle reports the stop at once, without waiting for a frame.
    EXPECT_FALSE(co.Running());
    f.Frames(5);
    EXPECT_EQ(journal, (Journal{"a.0", "a.1"}));
    co.Stop();  // stopping again is harmless
}

TEST_F(RoutineTest, ARoutineStoppedFromInsideRunsOnToItsNextWaitThenNeverResumes) {
    runner.self = runner.StartRoutine(runner.StopsItself());
    f.Frames(3);
    EXPECT_EQ(journal, (Journal{"self.0", "self.runs on to its wait"}));
    EXPECT_FALSE(runner.self.Running());
    // The stopped routine has to leave the scheduler as well; one that was merely skipped would
    // still be counted.
    EXPECT_EQ(f.scene.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesAndDelayedCallsEndWhenTheirObjectIsDeactivated) {
    runner.StartRoutine(runner.Steps("a", 5));
    runner.Invoke(
        "Later", [&] { journal.push_back("invoked"); }, 0.1f);
    // The call is due after 0.1 s, about frame 6, well inside the 30 inactive frames. Had it been
    // paused instead of ended, it would run after the object is switched on again, and so would
    // the routine.
    object.SetActive(false);
    f.Frames(30);
    object.SetActive(true);
    f.Frames(30);
    EXPECT_EQ(journal, (Journal{"a.0"}));
}

TEST_F(RoutineTest, RoutinesAndDelayedCallsEndWhenTheirObjectIsDestroyed) {
    runner.StartRoutine(runner.Steps("a", 5));
    runner.Invoke(
        "Later", [&] { journal.push_back("invoked"); }, 0.0f);
    // Unlike deactivation, destruction takes effect at the end of the frame, so the routine passes
    // one more wait and the call that is already due still runs. The two further frames must add
    // nothing.
    object.Destroy();
    f.Frames(3);
    EXPECT_EQ(journal, (Journal{"a.0", "a.1", "invoked"}))
        << "they run in the frame of the destruction only";
    EXPECT_EQ(f.scene.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    object.SetActive(false);
    // Calling Steps only creates the coroutine; its body starts in StartRoutine. That is why even
    // "a.0" is absent when the start is refused.
    Co co = runner.StartRoutine(runner.Steps("a", 1));
    EXPECT_FALSE(co.Running());
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, DelayedCallsRunOnceWhenDueInScaledTimeAndCanBeCancelled) {
    int letsGo = 0;
    int hideDisk = 0;
    runner.Invoke(
        "LetsGo", [&] { ++letsGo; }, 0.2f);
    runner.Invoke(
        "HideDisk", [&] { ++hideDisk; }, 0.5f);
    EXPECT_TRUE(runner.IsInvoking("LetsGo"));
    f.Frames(12);  // frames 0..11: time 11/60 < 0.2
    EXPECT_EQ(letsGo, 0);
    f.Frames(1);  // frame 12 reads 0.2
    EXPECT_EQ(letsGo, 1);
    // Cancelled at 0.2 s, before it is due at 0.5 s. The 60 frames that follow go well past that
    // time, and they also show that the first call does not repeat.
    runner.CancelInvoke("HideDisk");
    f.Frames(60);
    EXPECT_EQ(letsGo, 1);
    EXPECT_EQ(hideDisk, 0);
    EXPECT_FALSE(runner.IsInvoking("LetsGo"));
}

TEST_F(RoutineTest, AZeroSecondWaitStillWaitsOneFrame) {
    f.Frames(1);
    runner.StartRoutine(runner.AfterSeconds("zero", 0.0f));
    // A wait of zero seconds still suspends, so the rest of the routine does not run inside
    // StartRoutine.
    EXPECT_TRUE(journal.empty());
    f.Frames(1);
    EXPECT_EQ(journal, (Journal{"zero@1"}));
}

}  // namespace
}  // namespace nw::test
