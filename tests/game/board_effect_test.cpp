// The pooled effects and idle animations in the real game: ripples and dash splashes hide
// themselves after their lifetimes (a reused ripple keeps its first one), and blinks and chirps
// come whole random seconds after they are scheduled.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "board/Blink.h"
#include "board/Chirp.h"
#include "game/BoardKit.h"
#include "platform/core/AnimatorController.h"
#include "platform/core/Scene.h"

namespace nw::test {
namespace {

// Measures in game time how long ripples and splashes stay visible and how long blinks and chirps
// take to come. The pool tests call Ripple or Boom directly and look at a slot shortly before and
// after its lifetime ends; they share the game's pool indices, so a test reads or sets the index
// before it relies on a slot. For the idle animations, Waits builds an object whose Watching
// controller raises an event as soon as the trigger fires, and EventWatch notes the time.
// WholeSeconds then checks each wait. The board is a short rock path with the nest at (4, 4).
LevelData Quiet() {
    return BoardLevel({{4, "~ S = = N ~ ~ ~ ~ ~"}});
}

TEST(RipplePool, ARippleShowsWhereAskedAndHidesAfterItsLifetime) {
    GameFixture f({Quiet()});
    f.StartPlay();
    // The index names the slot the next ripple will take, so it has to be read before Ripple moves
    // it on.
    const int slot = f.gm().ripplePoolIndex;
    GameObject& ripple = *f.gm().ripplePool.at(static_cast<std::size_t>(slot));
    ASSERT_FALSE(ripple.activeSelf());
    f.gm().Ripple(2, 3, 0.5f);
    EXPECT_TRUE(ripple.activeSelf());
    // Cell (2, 3) lies at (32, 48). At half scale the ripple is shifted by 3.75 on both axes,
    // giving 35.75 and 51.75; at full scale there is no shift, as the next test shows.
    EXPECT_EQ(ripple.localPosition(), glm::vec3(35.75f, 0.0f, 51.75f));
    EXPECT_EQ(ripple.localScale(), glm::vec3(0.5f, 1.0f, 0.5f));
    // 78 frames here and 12 more below look at 1.3 s and 1.5 s, on either side of the 1.4 s
    // lifetime.
    f.Seconds(1.3f);
    EXPECT_TRUE(ripple.activeSelf());
    f.Seconds(0.2f);
    EXPECT_FALSE(ripple.activeSelf()) << "1.4 s of game time";
}

TEST(RipplePool, AReusedRippleStillShowingKeepsItsFirstLifetime) {
    GameFixture f({Quiet()});
    f.StartPlay();
    GameManager& gm = f.gm();
    gm.ripplePoolIndex = 0;
    // Fills the pool exactly once, so the index wraps to 0. The 32 requests use cells (0, 0) to
    // (1, 3) row by row and never reach the nest at (4, 4), which would take no slot and leave the
    // index short.
    for (int i = 0; i < gm.ripplePoolCount; ++i) {
        gm.Ripple(i % 10, i / 10, 1.0f);
    }
    ASSERT_EQ(gm.ripplePoolIndex, 0);
    f.Seconds(1.0f);
    GameObject& first = *gm.ripplePool[0];
    ASSERT_TRUE(first.activeSelf());
    gm.Ripple(7, 7, 1.0f);  // the 33rd request takes slot 0 again
    EXPECT_EQ(first.localPosition(), CellPosition(7, 7));
    // Now 1.5 s after the first request but only 0.5 s after the second. A lifetime restarted by
    // the reuse would keep the ripple visible until 2.4 s.
    f.Seconds(0.5f);
    EXPECT_FALSE(first.activeSelf()) << "gone when its first 1.4 s were over";
}

TEST(RipplePool, TheNestNeverRipples) {
    GameFixture f({Quiet()});
    f.StartPlay();
    f.Seconds(1.5f);  // the title screen's ripples have gone
    const int before = f.gm().ripplePoolIndex;
    f.gm().Ripple(f.gm().targetX, f.gm().targetY, 1.0f);
    EXPECT_EQ(f.gm().ripplePoolIndex, before);
    for (const Ref<GameObject>& ripple : f.gm().ripplePool) {
        EXPECT_FALSE(ripple->activeSelf());
    }
}

TEST(BoomPool, ASplashHidesAfterHalfASecondAndTheFourthTakesTheFirstSlot) {
    GameFixture f({Quiet()});
    f.StartPlay();
    GameManager& gm = f.gm();
    gm.boomPoolIndex = 0;
    gm.Boom();
    GameObject& first = *gm.boomPool[0];
    EXPECT_TRUE(first.activeSelf());
    // 27 frames, then 6 more: 0.45 s and 0.55 s, on either side of the half second.
    f.Seconds(0.45f);
    EXPECT_TRUE(first.activeSelf());
    f.Seconds(0.1f);
    EXPECT_FALSE(first.activeSelf()) << "0.5 s of game time";
    // These take slots 1, 2 and 0 of the three, which leaves the index at 1 and shows the first
    // splash again.
    for (int i = 0; i < 3; ++i) {
        gm.Boom();
    }
    EXPECT_EQ(gm.boomPoolIndex, 1);
    EXPECT_TRUE(first.activeSelf());
}

// Notes the game time at which its object's clip reached the "Seen" event.
class EventWatch : public Component {
  public:
    std::vector<double> seen;

  protected:
    void Awake() override {
        // The name must match the event in Watching's clip, since the clip reaches this function
        // by that name.
        ExposeEntryPoint("Seen", [this] { seen.push_back(time().time); });
    }
};

// A controller that enters a short state with the "Seen" event whenever `trigger` fires.
std::shared_ptr<AnimatorController> Watching(const std::string& trigger) {
    auto controller = std::make_shared<AnimatorController>();
    const int idle = controller->AddState("Idle", nullptr);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = trigger;
    clip->length = 0.05f;
    // At time 0 the event comes as the state is entered, so the clip's own length adds nothing to
    // the measured wait.
    clip->events.push_back(AnimationEvent{0.0f, "Seen"});
    const int fired = controller->AddState(trigger, clip);
    controller->AddParameter(trigger, ParameterKind::Trigger);
    AnimatorTransition on;
    on.from = AnimatorTransition::kAnyState;
    on.to = fired;
    on.conditions.push_back(TransitionCondition{trigger, true});
    // Together with the any-state source, this lets a trigger restart the clip even while it is
    // still playing.
    on.canTransitionToSelf = true;
    controller->AddTransition(on);
    AnimatorTransition back;
    back.from = fired;
    back.to = idle;
    back.atClipEnd = true;
    controller->AddTransition(back);
    controller->SetDefaultState(idle);
    return controller;
}

// Schedules one idle animation after another and returns the waits, in game seconds.
template <class Idle>
std::vector<double> Waits(GameFixture& f, const std::string& trigger, int count, int maxSeconds,
                          void (Idle::*schedule)()) {
    GameObject& object = f.game().scene().CreateObject("idle " + trigger);
    auto& animator = object.AddComponent<Animator>(Watching(trigger));
    auto& watch = object.AddComponent<EventWatch>();
    auto& idle = object.AddComponent<Idle>();
    // Must be set before scheduling, because the idle component fires its trigger on this
    // animator.
    idle.animator = animator;
    std::vector<double> waits;
    for (int n = 0; n < count; ++n) {
        const double from = f.gm().scene().time().time;
        const std::size_t before = watch.seen.size();
        (idle.*schedule)();
        // Allows one second more than `maxSeconds`, so a late event is still measured and a
        // missing one ends the loop. With 10 that is 660 frames.
        for (int frame = 0; frame < (maxSeconds + 1) * 60 && watch.seen.size() == before; ++frame) {
            f.Frame();
        }
        if (watch.seen.size() == before) {
            ADD_FAILURE() << trigger << " never came";
            // Without a new event `back()` would repeat an old time, or read an empty vector on
            // the first round.
            break;
        }
        waits.push_back(watch.seen.back() - from);
    }
    return waits;
}

// The nearest whole second, if the wait is one to within the frame it resumed in.
int WholeSeconds(double wait) {
    const double whole = std::round(wait);
    // Two frames of slack, about 0.033 s: a wait of 3.02 s counts as 3, while 3.2 s fails.
    EXPECT_LE(std::abs(wait - whole), 2.0 / 60.0) << wait << " s is not a whole number of seconds";
    return static_cast<int>(whole);
}

TEST(IdleAnimations, ABlinkComesOneToNineWholeSecondsAfterItIsScheduled) {
    GameFixture f({Quiet()});
    f.StartPlay();
    std::set<int> seen;
    for (double wait : Waits<Blink>(f, "Blink", 12, 10, &Blink::Blinker)) {
        const int seconds = WholeSeconds(wait);
        EXPECT_GE(seconds, 1);
        EXPECT_LE(seconds, 9);
        seen.insert(seconds);
    }
    EXPECT_GT(seen.size(), 1u) << "the waits are drawn at random";
}

TEST(IdleAnimations, AChirpComesZeroToFortyNineWholeSecondsAfterItIsScheduled) {
    GameFixture f({Quiet()});
    f.StartPlay();
    std::set<int> seen;
    // Each wait may run for up to 51 s of game time, 3060 frames, so four are drawn here against
    // twelve blinks. Zero is a valid wait: the chirp then comes almost at once.
    for (double wait : Waits<Chirp>(f, "Chirp", 4, 50, &Chirp::Chirper)) {
        const int seconds = WholeSeconds(wait);
        EXPECT_GE(seconds, 0);
        EXPECT_LE(seconds, 49);
        seen.insert(seconds);
    }
    EXPECT_GT(seen.size(), 1u) << "the waits are drawn at random";
}

}  // namespace
}  // namespace nw::test
