// The animator: transitions, events at their times in scaled game time, tracks, unknown names.

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Animator.h"

namespace nw::test {
namespace {

// A lily pad's clip: events at 0, 0.5, 0.55 and 1.5 of a 1.5 s dip, back to idle at its end.
std::shared_ptr<AnimatorController> PadController() {
    // Idle carries no events and no tracks, so every call and every movement the tests see comes
    // from Dip.
    auto idle = std::make_shared<AnimationClip>(AnimationClip{"Idle", 1.0f, true, {}, {}});
    auto dip = std::make_shared<AnimationClip>();
    dip->name = "Dip";
    dip->length = 1.5f;
    // TagPad stands first in the list although its time, 1.5 s, is the last. The expected order
    // DipSound, TagWater, PadRipple, TagPad therefore also checks that events fire by time and not
    // by their place in the list.
    dip->events = {{1.5f, "TagPad"}, {0.0f, "DipSound"}, {0.5f, "TagWater"}, {0.55f, "PadRipple"}};
    // "Model" has to match the name of the child object the fixture creates under the pad, or the
    // track would have nothing to move.
    dip->tracks = {{"Model",
                    TrackProperty::Position,
                    {{0.0f, {0, 0, 0}}, {0.5f, {0, -4, 0}}, {1.5f, {0, 0, 0}}}}};
    auto controller = std::make_shared<AnimatorController>();
    const int idleState = controller->AddState("Idle", idle);
    const int dipState = controller->AddState("Dip", dip);
    controller->AddParameter("Dip", ParameterKind::Trigger);
    controller->AddParameter("Ready", ParameterKind::Bool);
    // The trigger leads into Dip from any state, so SetTrigger alone starts the clip.
    controller->AddTransition({AnimatorTransition::kAnyState, dipState, {{"Dip"}}, false, true});
    // No condition guards the way back: the end of the clip alone returns the pad to Idle.
    controller->AddTransition({dipState, idleState, {}, true, false});
    controller->SetDefaultState(idleState);
    return controller;
}

class Pad : public Component {
  public:
    // Declaring the copy constructor suppresses the implicit default one, and AddComponent<Pad>()
    // needs it.
    Pad() = default;
    Pad(const Pad&) = default;
    // Each entry pairs an event's name with the frame in which it arrived, so tests can check both
    // order and timing.
    std::vector<std::pair<std::string, std::int64_t>> calls;

  protected:
    void Awake() override {
        for (const char* name : {"DipSound", "TagWater", "PadRipple", "TagPad"}) {
            // The names must equal those in the clip's events. The lambda copies the pointer
            // `name`, which stays valid because it points at a string literal.
            ExposeEntryPoint(name, [this, name] { calls.emplace_back(name, time().frameCount); });
        }
    }
};

// Members are built in the order they are declared: the scene must exist before its objects, and
// the pad before its child and its components.
struct AnimatorTest : ::testing::Test {
    SceneFixture f;
    GameObject& pad = f.scene.CreateObject("pad");
    GameObject& model = f.scene.CreateObject("Model", &pad);
    Animator& animator = pad.AddComponent<Animator>(PadController());
    Pad& receiver = pad.AddComponent<Pad>();

    void SetUp() override {
        f.scene.FinishLoading();
        // This uses up frame 0, so whatever a test triggers first takes effect in frame 1.
        f.Frames(1);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, frame] : receiver.calls) {
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(AnimatorTest, EventsFireOnceEachAtTheirTimesInOrder) {
    animator.SetTrigger("Dip");
    f.Frames(200);
    ASSERT_EQ(Names(), (std::vector<std::string>{"DipSound", "TagWater", "PadRipple", "TagPad"}));
    // Entered in frame 1 (time 1/60): the clip's time after frame k is (k - 0) / 60.
    EXPECT_EQ(receiver.calls[0].second, 1);
    // 30 / 60 = 0.5 s, 33 / 60 = 0.55 s and 90 / 60 = 1.5 s, the times of the three later events.
    EXPECT_EQ(receiver.calls[1].second, 30);
    EXPECT_EQ(receiver.calls[2].second, 33);
    EXPECT_EQ(receiver.calls[3].second, 90);
    EXPECT_EQ(animator.currentStateName(), "Idle") << "back to idle at the end of the clip";
}

TEST_F(AnimatorTest, EventsFollowScaledTimeAndASlowFrameSkipsNone) {
    f.scene.time().timeScale = 2.0f;
    animator.SetTrigger("Dip");
    f.Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"DipSound"}));
    f.Frames(15);  // 16 frames x 2/60 s = 0.533 s of game time
    // 0.533 s lies past TagWater at 0.5 s but short of PadRipple at 0.55 s, hence two calls and
    // not three.
    EXPECT_EQ(Names().size(), 2u);
    f.scene.time().timeScale = 1.0f;
    // Back at normal scale the clip goes from 0.533 s to 1.533 s, beyond the events at 0.55 s and
    // 1.5 s.
    f.Frames(1, 1.0f);  // one long frame crosses both remaining events
    EXPECT_EQ(Names(), (std::vector<std::string>{"DipSound", "TagWater", "PadRipple", "TagPad"}));
}

TEST_F(AnimatorTest, TracksMoveChildNodes) {
    animator.SetTrigger("Dip");
    f.Frames(31);  // 0.5 s into the clip
    // The frames add up to slightly more than 0.5 s, so the model may already be rising from its
    // lowest key; the tolerance allows for that.
    EXPECT_NEAR(model.localPosition().y, -4.0f, 0.2f);
    f.Frames(120);
    // After 151 frames, about 2.5 s, the clip is over and the model must rest exactly where its
    // last key put it.
    EXPECT_NEAR(model.localPosition().y, 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownTriggersFlagsAndStatesAreIgnored) {
    animator.SetTrigger("Popup");
    animator.SetBool("timber", true);
    animator.Play("NoSuchState");
    f.Frames(10);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // Setting an undeclared flag must not create it, so it still reads false; the declared "Ready"
    // below does keep its value.
    EXPECT_FALSE(animator.GetBool("timber"));
    animator.SetBool("Ready", true);
    EXPECT_TRUE(animator.GetBool("Ready"));
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndDeactivationRestartsTheController) {
    animator.Play("Dip");
    f.Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"DipSound"}));
    animator.SetBool("Ready", true);
    pad.SetActive(false);
    f.Frames(100);
    EXPECT_EQ(Names().size(), 1u) << "an inactive animator does not run";
    pad.SetActive(true);
    // No frame runs between the activation and these checks, so state and flags must already be
    // reset by then.
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("Ready"));
}

TEST_F(AnimatorTest, AnEventWithNoReceiverIsLogged) {
    Pad& other = receiver;
    (void)other;
    // No default state is set, so the test relies on the only state being entered by itself.
    auto controller = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>(
        AnimationClip{"Blink", 0.2f, false, {{0.2f, "Blinker"}}, {}});
    controller->AddState("Blink", clip);
    GameObject& blinker = f.scene.CreateObject("frog");
    blinker.AddComponent<Animator>(controller);
    // 20 frames make 0.33 s, past the event at 0.2 s. Exactly one line is expected, so logging it
    // again in later frames would fail.
    f.Frames(20);
    EXPECT_EQ(f.log.TakeLines().size(), 1u);
}

}  // namespace
}  // namespace nw::test
