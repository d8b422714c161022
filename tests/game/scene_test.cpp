// The scene data: the tile templates carry the tags and components level files rely on, the
// animation clips fire their events at the times the game relies on, every clip moves nodes
// its object has, every scene-supplied reference is filled, the controls call what they should,
// and the built scene boots to the title menu on the headless backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoulderBehaviour.h"
#include "board/BoulderManager.h"
#include "board/EggBehaviour.h"
#include "board/EggManager.h"
#include "board/ItemManager.h"
#include "board/LogBehaviour.h"
#include "board/PadBehaviour.h"
#include "board/TileBehaviour.h"
#include "core/TempFolder.h"
#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Image.h"
#include "platform/core/MemoryPackagedFiles.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRunner.h"
#include "player/PlayerController.h"
#include "scene/NestwardScene.h"
#include "scene/SceneAssets.h"
#include "ui/EnableButton.h"
#include "ui/RewardedAdsButton.h"
#include "ui/SelectCurrentLevelButton.h"
#include "ui/UiManager.h"

namespace nw::test {
namespace {

// Compares the scene's data with tables of expected values, then runs it. The template tests build
// SceneAssets alone and look at tags, components and child order. For animation, ClipCases is
// checked against the stored clips, while RunCases plays controllers on a fresh object and records
// which events arrive and when. The remaining tests boot the whole scene through SceneBoot, which
// steps it by kFrame and gathers log lines and sounds over the run. Waits are therefore frame
// counts at 60 a second.
constexpr float kFrame = 1.0f / 60.0f;

// The scene built on the headless backend from packaged levels, as the game starts it.
class SceneBoot {
  public:
    // Builds from the bottom up: packaged level files, the platform that takes them over, the
    // scene on the platform's services, the game's objects in that scene, and the runner that
    // steps it. The default is a single default-constructed level.
    explicit SceneBoot(const std::vector<LevelData>& levels = {LevelData()}) {
        auto packaged = std::make_unique<MemoryPackagedFiles>();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            // File names are padded to two digits: index 0 becomes "01.dat" and index 9 becomes
            // "10.dat".
            packaged->Add((number.size() < 2 ? "0" + number : number) + ".dat",
                          WriteLevel(levels[i], settings::kNrbfLibraryName));
        }
        platform_ = std::make_unique<HeadlessPlatform>(std::move(packaged), data_.path().string(),
                                                       HeadlessPlatform::Options{});
        scene_ = std::make_unique<Scene>(platform_->services());
        game_ = std::make_unique<NestwardScene>(*scene_);
        // Loading is finished only after NestwardScene has put its objects into the scene, and
        // before a runner can step it.
        scene_->FinishLoading();
        runner_ = std::make_unique<HeadlessRunner>(*platform_, *scene_, kFrame);
    }
    ~SceneBoot() {
        // The runner goes first because it was given the platform and the scene, which must still
        // exist while it does.
        runner_.reset();
        scene_.reset();  // the scene's objects point at the assets the game owns
        game_.reset();
    }

    // Runs frames, keeping every log line they wrote.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            const FrameRecord& record = runner_->RunFrame();
            // Lines are copied out of the frame's record so that a test can look at a whole run
            // instead of its last frame.
            log_.insert(log_.end(), record.log.begin(), record.log.end());
            sounds_.insert(sounds_.end(), record.sounds.begin(), record.sounds.end());
        }
    }
    // Presses an action in the frame that runs next.
    void Press(Action action) { platform_->input().Press(runner_->nextFrame(), action); }

    NestwardScene& game() { return *game_; }
    Scene& scene() { return *scene_; }
    HeadlessPlatform& platform() { return *platform_; }
    const std::vector<std::string>& log() const { return log_; }
    const std::vector<std::string>& sounds() const { return sounds_; }

  private:
    // Members are destroyed in reverse order of declaration, so the folder outlives the platform
    // that was given its path, and the platform outlives the scene that uses its services. Keep
    // this order when adding members.
    TempFolder data_;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<NestwardScene> game_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::vector<std::string> log_;
    std::vector<std::string> sounds_;
};

// A null animator or one without a controller counts as lacking the parameter, so the calling test
// fails instead of crashing. The kind must match as well: a Bool named "Dip" would not pass for
// the Trigger.
bool HasParameter(const Animator* animator, const std::string& name, ParameterKind kind) {
    if (!animator || !animator->controller()) {
        return false;
    }
    const auto index = animator->controller()->FindParameter(name);
    return index &&
           animator->controller()->parameters()[static_cast<std::size_t>(*index)].kind == kind;
}

// Gives false for a null animator or a missing controller, like HasParameter.
bool HasState(const Animator* animator, const std::string& name) {
    return animator && animator->controller() &&
           animator->controller()->FindState(name).has_value();
}

// --- Tile templates --------------------------------------------------------------------------

struct TileCase {
    // The same number is used in a level's tile data, where 5 places a pad and 3 places grass.
    int code;
    const char* tag;
    // The flags work both ways for grass, pad and log: true demands the behaviour and false
    // demands that the tile has none.
    bool grass = false;
    bool pad = false;
    int logHeight = 0;  // 0: no log
    bool nest = false;
    // Set for code 10, the cell a boulder starts on. No animator is expected there, since the
    // sinking boulder has a template of its own.
    bool boulderCell = false;
};

class TileTemplateTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TileTemplateTest, CarriesTheTagAndComponentsOfItsBrushCode) {
    const TileCase& expected = GetParam();
    SceneAssets assets;
    ASSERT_EQ(assets.tiles().all().size(), 12u);
    const GameObject& tile = assets.tiles().tile(expected.code).root();
    EXPECT_EQ(tile.tag(), expected.tag);

    const auto* grass = tile.GetComponent<TileBehaviour>();
    // An assertion is used where the pointer is dereferenced further down. The pad's behaviour is
    // only tested for presence, so an expectation is enough there.
    ASSERT_EQ(grass != nullptr, expected.grass);
    const auto* pad = tile.GetComponent<PadBehaviour>();
    EXPECT_EQ(pad != nullptr, expected.pad);
    const auto* log = tile.GetComponent<LogBehaviour>();
    ASSERT_EQ(log != nullptr, expected.logHeight > 0);
    // An animator belongs on grass, pads, logs and the nest and must be absent from the other
    // tiles, so a stray one fails too.
    const auto* animator = tile.GetComponent<Animator>();
    EXPECT_EQ(animator != nullptr,
              expected.grass || expected.pad || expected.logHeight > 0 || expected.nest);

    if (expected.grass) {
        EXPECT_FLOAT_EQ(grass->tileScaleSpeed, 0.5f);
        ASSERT_GE(tile.childCount(), 2u) << "child 0 the tile model, then the seed";
        EXPECT_EQ(tile.child(0).localScale(), glm::vec3(1.0f))
            << "the sinking scales child 0 from 1";
        EXPECT_TRUE(HasParameter(animator, "Popup", ParameterKind::Trigger));
        EXPECT_TRUE(HasState(animator, "Seed_idle"));
    }
    if (expected.pad) {
        EXPECT_TRUE(HasParameter(animator, "Dip", ParameterKind::Trigger));
    }
    if (expected.nest) {
        EXPECT_TRUE(HasParameter(animator, "Ready", ParameterKind::Bool));
    }
    if (expected.logHeight > 0) {
        // Codes 7, 8 and 9 stand for heights 1, 2 and 3.
        EXPECT_EQ(log->height, expected.logHeight);
        EXPECT_TRUE(HasParameter(animator, "bump", ParameterKind::Trigger));
        EXPECT_TRUE(HasParameter(animator, "timber", ParameterKind::Bool));
        // The log behaviour finds its pivots by index: child 0 of child 0, then child 0 of
        // child 0 of that.
        ASSERT_GE(tile.childCount(), 1u);
        ASSERT_GE(tile.child(0).childCount(), 1u);
        // Each child count is asserted before the walk goes one level deeper. The path runs from
        // the tile through child 0 to BasePivot, then through that node's child 0 to ModelPivot,
        // so an extra node in between would make the lookup by index find the wrong one.
        const GameObject& basePivot = tile.child(0).child(0);
        ASSERT_GE(basePivot.childCount(), 1u);
        ASSERT_GE(basePivot.child(0).childCount(), 1u);
        EXPECT_EQ(basePivot.name(), "BasePivot");
        EXPECT_EQ(basePivot.child(0).child(0).name(), "ModelPivot");
    }
    if (expected.boulderCell) {
        ASSERT_GE(tile.childCount(), 2u) << "child 1 is the stand-in hidden at placement";
        EXPECT_NE(tile.child(0).GetComponent<MeshRenderer>(), nullptr)
            << "child 0 is the rock ground";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BrushCodes, TileTemplateTest,
    ::testing::Values(TileCase{.code = 0, .tag = "Water"}, TileCase{.code = 1, .tag = "Start"},
                      TileCase{.code = 2, .tag = "Target", .nest = true},
                      TileCase{.code = 3, .tag = "Grass", .grass = true},
                      TileCase{.code = 4, .tag = "Rock"},
                      TileCase{.code = 5, .tag = "Pad", .pad = true},
                      TileCase{.code = 6, .tag = "Block"},
                      TileCase{.code = 7, .tag = "Log", .logHeight = 1},
                      TileCase{.code = 8, .tag = "Log", .logHeight = 2},
                      TileCase{.code = 9, .tag = "Log", .logHeight = 3},
                      TileCase{.code = 10, .tag = "Boulder", .boulderCell = true},
                      TileCase{.code = 11, .tag = "Untagged"}),
    [](const ::testing::TestParamInfo<TileCase>& tested) {
        // Names the cases by brush code, as in "code10", so a failure shows the tile at once.
        // GoogleTest accepts only letters, digits and underscores in such a name.
        return "code" + std::to_string(tested.param.code);
    });

TEST(PieceTemplates, ItemsBoulderAndEggCarryWhatTheGameLooksFor) {
    SceneAssets assets;
    // The position in this list is checked along with the tag, so reordering the items fails the
    // test even if their tags are right.
    const std::vector<const Template*> items = assets.pieces().items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->root().tag(), "Seeds");
    EXPECT_EQ(items[1]->root().tag(), "Apple");
    EXPECT_EQ(items[2]->root().tag(), "Crown");

    // This is the boulder itself, separate from the ground cell of brush code 10.
    const GameObject& boulder = assets.tiles().boulder().root();
    EXPECT_NE(boulder.GetComponent<BoulderBehaviour>(), nullptr);
    EXPECT_TRUE(HasParameter(boulder.GetComponent<Animator>(), "Sink", ParameterKind::Bool));

    const GameObject& egg = assets.pieces().egg().root();
    EXPECT_NE(egg.GetComponent<EggBehaviour>(), nullptr);
    // The count is asserted first because the next check takes child 0.
    ASSERT_GE(egg.childCount(), 1u);
    EXPECT_NE(egg.child(0).GetComponent<MeshRenderer>(), nullptr) << "the shell is child 0";
    EXPECT_TRUE(HasParameter(egg.GetComponent<Animator>(), "Beat", ParameterKind::Trigger));
    EXPECT_TRUE(HasParameter(egg.GetComponent<Animator>(), "Splash", ParameterKind::Trigger));

    const GameObject& button = assets.levelButton().root();
    EXPECT_NE(button.GetComponent<Button>(), nullptr);
    ASSERT_NE(button.GetComponent<Image>(), nullptr);
    ASSERT_GE(button.childCount(), 2u);
    EXPECT_NE(button.child(0).GetComponent<TextLabel>(), nullptr);
    ASSERT_NE(button.child(1).GetComponent<Image>(), nullptr);
    EXPECT_FALSE(button.child(1).GetComponent<Image>()->enabled())
        << "the plus marker waits for a perfect win";
    EXPECT_EQ(button.GetComponent<EnableButton>(), nullptr)
        << "level buttons are unlocked by progress, not by coins";
}

// --- Clips and their events ------------------------------------------------------------------

using ControllerOf = std::function<const AnimationLibrary::Controller&(const AnimationLibrary&)>;

struct ClipCase {
    const char* object;
    // Holds a pointer to the library's accessor, such as &L::pad, instead of a controller. The
    // table can then be built without a library, and each test applies the accessor to its own.
    ControllerOf controller;
    const char* state;
    float length;
    bool loop;
    // Kept in order of time, because the test sorts the clip's events that way before comparing
    // them one by one.
    std::vector<AnimationEvent> events;
};

std::vector<ClipCase> ClipCases() {
    using L = AnimationLibrary;
    // Event names are compared letter for letter, SeedRippple included, since a clip reaches its
    // receiver by that name. An event may lie exactly at the end of its clip, like TagPad at 1.5 s
    // in a clip of 1.5 s.
    return {
        {"pad",
         &L::pad,
         "Pad_dip",
         1.5f,
         false,
         {{0.0f, "DipSound"}, {0.5f, "TagWater"}, {0.55f, "PadRipple"}, {1.5f, "TagPad"}}},
        {"grass", &L::grass, "Seed_popup", 0.3f, false, {{0.1f, "SeedRippple"}}},
        {"log", &L::log, "Log_bump", 0.3f, false, {}},
        {"log",
         &L::log,
         "Log_timber",
         0.5f,
         false,
         {{0.4f, "LogSplatsEggs"}, {0.5f, "AllowPlayerToMove"}}},
        {"boulder",
         &L::boulder,
         "Boulder_sink",
         0.8f,
         false,
         {{0.1f, "BoulderSplash"}, {0.6f, "SetTagToWater"}, {0.7f, "BoulderSplashTwo"}}},
        {"egg", &L::egg, "Egg_idle", 4.0f, true, {{4.0f, "Beater"}}},
        {"egg", &L::egg, "Egg_beat", 0.3f, false, {}},
        {"egg", &L::egg, "Egg_splash", 0.6f, false, {{0.1f, "SplashRipple"}}},
        {"bird", &L::bird, "Player_dead", 1.0f, false, {{0.0f, "DeathSound"}}},
        {"bird", &L::bird, "Player_toss", 0.3f, false, {{0.15f, "PlaceDroppedEgg"}}},
        {"bird", &L::bird, "Player_hasEgg", 0.2f, false, {{0.0f, "SwitchPlayerEggTextures"}}},
        {"bird", &L::bird, "Player_peck", 0.3f, false, {}},
        {"bird", &L::bird, "Player_done", 1.0f, false, {}},
        {"bird", &L::bird, "Player_idle", 2.0f, true, {}},
        {"blinker", &L::blinker, "Blink", 0.2f, false, {{0.2f, "Blinker"}}},
        {"chirper", &L::chirper, "Chirp", 0.5f, false, {{0.5f, "Chirper"}}},
    };
}

TEST(AnimationClips, EachClipHasItsLengthAndItsEventsAtTheirTimes) {
    // The library is enough on its own here: the clips are read as data and no scene has to run.
    const AnimationLibrary library;
    for (const ClipCase& expected : ClipCases()) {
        SCOPED_TRACE(std::string(expected.object) + " " + expected.state);
        const AnimatorController& controller = *expected.controller(library);
        // FindState gives an optional index into states(), so it must be checked before it is used
        // below.
        const auto state = controller.FindState(expected.state);
        ASSERT_TRUE(state.has_value());
        const AnimationClip* clip =
            controller.states()[static_cast<std::size_t>(*state)].clip.get();
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->length, expected.length);
        EXPECT_EQ(clip->loop, expected.loop);
        std::vector<AnimationEvent> events = clip->events;
        // Sorting a copy makes the order in which a clip's events were added irrelevant. The
        // stable sort keeps events with equal times in their original order.
        std::stable_sort(
            events.begin(), events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // Equal sizes are asserted so that the loop can index both lists.
        ASSERT_EQ(events.size(), expected.events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].function, expected.events[i].function);
            EXPECT_FLOAT_EQ(events[i].time, expected.events[i].time);
        }
    }
}

// Records the entry points the clips call, with the state time at which they came.
class EventRecorder : public Component {
  public:
    // The names decide what is recorded. An event whose name is not in the list leaves no trace in
    // calls.
    explicit EventRecorder(std::vector<std::string> names) : names_(std::move(names)) {}
    EventRecorder(const EventRecorder&) = default;

    struct Call {
        std::string name;
        // Read from the animator at the moment of the call, so it is the time within the playing
        // state and not the time since the scene began.
        double stateTime;
    };
    // Grows in the order of arrival. A test that wants to leave out wake-up calls clears it before
    // starting its own animation.
    std::vector<Call> calls;

  protected:
    void Awake() override {
        for (const std::string& name : names_) {
            // The handler captures its own copy of the name, so it stays valid after the loop
            // variable is gone. It also needs an Animator on the same object by the time an event
            // fires.
            ExposeEntryPoint(name, [this, name] {
                calls.push_back({name, GetComponent<Animator>()->stateTime()});
            });
        }
    }

  private:
    std::vector<std::string> names_;
};

struct RunCase {
    const char* what;
    ControllerOf controller;
    std::function<void(Animator&)> start;  // sets the trigger or flag under test
    float seconds;                         // how long to run afterwards
    // Event names with the state time at which each is due, in the order they must arrive.
    std::vector<std::pair<std::string, float>> calls;
    // The state the animator must have settled in when the run is over.
    const char* endState;
};

std::vector<RunCase> RunCases() {
    using L = AnimationLibrary;
    // The runs last longer than the clip under test, so that the move to the end state has
    // happened too: the pad's clip takes 1.5 s and gets 2 s. The idle egg stops at 4.1 s, after
    // one pulse and well before the loop's next one at 8 s.
    return {
        {"a pad dips and comes up",
         &L::pad,
         [](Animator& a) { a.SetTrigger("Dip"); },
         2.0f,
         {{"DipSound", 0.0f}, {"TagWater", 0.5f}, {"PadRipple", 0.55f}, {"TagPad", 1.5f}},
         "Pad_idle"},
        {"a seed pops up and stays",
         &L::grass,
         [](Animator& a) { a.SetTrigger("Popup"); },
         1.0f,
         {{"SeedRippple", 0.1f}},
         "Seed_shown"},
        {"a log falls and stays down",
         &L::log,
         [](Animator& a) { a.SetBool("timber", true); },
         1.0f,
         {{"LogSplatsEggs", 0.4f}, {"AllowPlayerToMove", 0.5f}},
         "Log_fallen"},
        {"a bumped log wobbles back",
         &L::log,
         [](Animator& a) { a.SetTrigger("bump"); },
         0.5f,
         {},
         "Log_idle"},
        {"a boulder sinks",
         &L::boulder,
         [](Animator& a) { a.SetBool("Sink", true); },
         1.0f,
         {{"BoulderSplash", 0.1f}, {"SetTagToWater", 0.6f}, {"BoulderSplashTwo", 0.7f}},
         "Boulder_sunk"},
        {"a lost egg splashes",
         &L::egg,
         [](Animator& a) { a.SetTrigger("Splash"); },
         1.0f,
         {{"SplashRipple", 0.1f}},
         "Egg_sunk"},
        {"an idle egg asks for its pulse",
         &L::egg,
         [](Animator&) {},
         4.1f,
         {{"Beater", 4.0f}},
         "Egg_idle"},
        {"the bird dies",
         &L::bird,
         [](Animator& a) { a.SetTrigger("Dead"); },
         1.2f,
         {{"DeathSound", 0.0f}},
         "Player_dead"},
        {"the bird takes an egg",
         &L::bird,
         [](Animator& a) { a.SetBool("HasEgg", true); },
         0.5f,
         {{"SwitchPlayerEggTextures", 0.0f}},
         "Player_carry"},
        {"the bird tosses a swapped egg",
         &L::bird,
         [](Animator& a) {
             // The egg flag is set together with the toss so that the bird ends in Player_carry.
             // The SwitchPlayerEggTextures event that goes with taking an egg is not among this
             // case's names, so the recorder would not count it.
             a.SetBool("HasEgg", true);
             a.SetTrigger("Toss");
         },
         0.5f,
         {{"PlaceDroppedEgg", 0.15f}},
         "Player_carry"},
        {"the nest glows while an egg is carried",
         &L::nest,
         [](Animator& a) { a.SetBool("Ready", true); },
         0.2f,
         {},
         "Nest_ready"},
        {"a blink schedules the next",
         &L::blinker,
         [](Animator& a) { a.SetTrigger("Blink"); },
         0.4f,
         {{"Blinker", 0.2f}},
         "Eyes_open"},
        {"a chirp schedules the next",
         &L::chirper,
         [](Animator& a) { a.SetTrigger("Chirp"); },
         0.7f,
         {{"Chirper", 0.5f}},
         "Chirp_rest"},
    };
}

TEST(AnimationClips, ControllersRunTheirClipsAndFireTheEventsInTimeOrder) {
    for (const RunCase& run : RunCases()) {
        SCOPED_TRACE(run.what);
        // A new scene for each case keeps one controller's state and calls out of the next.
        SceneBoot boot;
        boot.Frames(1);
        const AnimationLibrary& library = boot.game().assets().animations();
        std::vector<std::string> names;
        // The recorder must know the names before it wakes, so they are gathered from the expected
        // calls first.
        for (const auto& [name, time] : run.calls) {
            names.push_back(name);
        }
        // The wake-up calls of the blinker and the chirper are received too, and left out below.
        names.insert(names.end(), {"Blinker", "Chirper"});
        GameObject& object = boot.scene().CreateObject("animated");
        // The animator and the recorder have to sit on the same object, because the recorder reads
        // the state time from the animator beside it.
        auto& animator = object.AddComponent<Animator>(run.controller(library));
        auto& recorder = object.AddComponent<EventRecorder>(names);
        // One frame lets both components wake. Clearing the calls afterwards means that what is
        // counted below was caused by the start function.
        boot.Frames(1);
        recorder.calls.clear();
        run.start(animator);
        // The cast drops any fraction of a frame, so one more is added to cover the full time: 2 s
        // is about 120 frames, plus 1.
        boot.Frames(static_cast<int>(run.seconds / kFrame) + 1);

        // The count must match exactly, so an event that fires twice fails just like one that
        // never comes.
        ASSERT_EQ(recorder.calls.size(), run.calls.size());
        for (std::size_t i = 0; i < run.calls.size(); ++i) {
            EXPECT_EQ(recorder.calls[i].name, run.calls[i].first);
            // An event fires in the frame whose step crosses its time.
            EXPECT_GE(recorder.calls[i].stateTime, run.calls[i].second - 1e-4);
            // The window is one frame wide, with a little slack for rounding. PadRipple, due at
            // 0.55 s, may be seen at state times from 0.5499 up to about 0.5668.
            EXPECT_LT(recorder.calls[i].stateTime, run.calls[i].second + kFrame + 1e-4);
        }
        EXPECT_EQ(animator.currentStateName(), run.endState);
    }
}

TEST(AnimationClips, BlinkerAndChirperScheduleTheirFirstTurnAsTheyWake) {
    SceneBoot boot;
    const AnimationLibrary& library = boot.game().assets().animations();
    for (const auto& [controller, name] :
         {std::pair{library.blinker(), "Blinker"}, std::pair{library.chirper(), "Chirper"}}) {
        GameObject& object = boot.scene().CreateObject("creature");
        object.AddComponent<Animator>(controller);
        auto& recorder = object.AddComponent<EventRecorder>(std::vector<std::string>{name});
        // The calls are not cleared here, because the one made on waking is what this test is
        // about. Exactly one must have come within two frames.
        boot.Frames(2);
        ASSERT_EQ(recorder.calls.size(), 1u) << name;
        EXPECT_EQ(recorder.calls[0].name, name);
    }
}

// Every track moves a node its object has: a misspelt path would silently animate nothing.
void ExpectTracksResolve(const GameObject& object, const Animator& animator) {
    for (const AnimatorState& state : animator.controller()->states()) {
        // A state may have no clip, and then there are no paths to look up.
        if (!state.clip) {
            continue;
        }
        for (const AnimationTrack& track : state.clip->tracks) {
            // An empty path names no child node, so there is nothing to find and it passes.
            EXPECT_TRUE(track.path.empty() || object.Find(track.path) != nullptr)
                << object.name() << ": clip " << state.clip->name << " moves " << track.path;
        }
    }
}

TEST(AnimationClips, EveryTrackNamesANodeOfTheObjectItAnimates) {
    SceneBoot boot;
    const SceneAssets& assets = boot.game().assets();
    // The list from all() covers the brush tiles. The boulder, egg, ripple and splash are separate
    // templates and have to be added by hand, as would a new animated template.
    std::vector<const Template*> templates = assets.tiles().all();
    templates.push_back(&assets.tiles().boulder());
    templates.push_back(&assets.pieces().egg());
    templates.push_back(&assets.pieces().ripple());
    templates.push_back(&assets.pieces().splash());
    int animated = 0;
    for (const Template* made : templates) {
        // Templates without an animator are skipped, which is why the number of animated ones is
        // checked after the loop.
        if (const auto* animator = made->root().GetComponent<Animator>()) {
            ExpectTracksResolve(made->root(), *animator);
            ++animated;
        }
    }
    // Without this count the test would also pass if no template had an animator at all.
    EXPECT_EQ(animated, 10) << "the nest, grass, pad, three logs, boulder, egg, ripple and splash";
    const std::vector<Animator*> inScene = boot.scene().FindComponents<Animator>(true);
    EXPECT_GE(inScene.size(), 4u) << "the bird, its accessories, the frog and the songbird";
    for (const Animator* animator : inScene) {
        ExpectTracksResolve(animator->gameObject(), *animator);
    }
}

// --- The scene booted ------------------------------------------------------------------------

TEST(NestwardScene, FillsEverySceneSuppliedReference) {
    // No frame is run, so the references must be in place as soon as the scene has loaded, before
    // the game's first update.
    SceneBoot boot;
    NestwardScene& game = boot.game();
    const GameManager& gm = game.gm();
    // References are checked in groups, so a failure points to the group and not to the single one
    // that is empty.
    EXPECT_TRUE(gm.player && gm.camHandle && gm.gridHandle && gm.gameHandle && gm.spriteHandle &&
                gm.floor);
    EXPECT_TRUE(gm.ripple && gm.boom && gm.levelButton && gm.levelButtonHandle);
    EXPECT_TRUE(gm.gameMusic && gm.boomBox);
    EXPECT_TRUE(gm.coinTMP && gm.statusTMP && gm.seedsTMP && gm.levelTMP && gm.triesTMP &&
                gm.percentTMP);
    EXPECT_TRUE(gm.uiCrownImage && gm.timerBestTimeNeedle);
    EXPECT_EQ(gm.timerLerpColors.size(), 2u);
    ASSERT_NE(gm.statusTMP->gameObject().parent(), nullptr)
        << "the status label slides with its parent";
    for (const AudioClip* clip :
         {&gm.jump, &gm.dash, &gm.seedPop, &gm.lostHalo, &gm.gotHalo, &gm.peck, &gm.dead, &gm.bonus,
          &gm.pickup, &gm.plop, &gm.timber, &gm.dip, &gm.reset, &gm.rotate, &gm.beep, &gm.timer}) {
        EXPECT_FALSE(clip->empty());
    }
    // Sounds appear in the frame records by clip name, so tests that look for a sound depend on
    // these names.
    EXPECT_EQ(gm.jump.name(), "jump");
    EXPECT_EQ(gm.timer.name(), "timer");

    const UiManager& um = game.um();
    EXPECT_TRUE(um.rewardedAds && um.hand && um.pc && um.sliderVolume && um.sliderSpeed &&
                um.musicToggle);
    EXPECT_TRUE(um.timerImage && um.diskImage && um.QualityButtonPanel && um.touchControls &&
                um.xButton);
    ASSERT_EQ(um.uiMenus.size(), 7u);
    for (const Ref<GameObject>& menu : um.uiMenus) {
        EXPECT_TRUE(menu);
    }
    // The UI manager's level selector, its menu 3 and the parent of the level buttons are one and
    // the same panel, so buttons created under that parent show up in the level select menu.
    EXPECT_EQ(um.levelSelector, um.uiMenus[3]);
    EXPECT_EQ(gm.levelButtonHandle, um.uiMenus[3]);
    EXPECT_EQ(um.buttonColorsForGfx.size(), 2u);
    ASSERT_EQ(um.starredButtonColors.size(), 3u);
    EXPECT_NE(um.starredButtonColors[0], um.starredButtonColors[1]);
    EXPECT_NE(um.starredButtonColors[1], um.starredButtonColors[2]);

    const EggManager& em = game.em();
    EXPECT_TRUE(em.pc && em.eggsHandle && em.uiEggHandle && em.eggTemplate);
    ASSERT_GE(em.uiEggHandle->childCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(em.uiEggHandle->child(i).GetComponent<Image>(), nullptr);
    }
    EXPECT_EQ(em.eggMaterials.size(), 4u);
    ASSERT_EQ(em.eggColors.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Starting at i + 1 compares each pair once, 6 pairs for 4 slots. Two equal colours would
        // make two eggs look alike.
        for (std::size_t j = i + 1; j < 4; ++j) {
            EXPECT_NE(em.eggColors[i], em.eggColors[j]) << "slots " << i << " and " << j;
        }
    }
    EXPECT_EQ(em.uiEggSprites.size(), 2u);
    ASSERT_EQ(em.eggOctave.size(), 8u);
    for (std::size_t note = 0; note < 8; ++note) {
        // The position in the list is the note's number, so the sounds must be in order from note0
        // to note7.
        EXPECT_EQ(em.eggOctave[note].name(), "note" + std::to_string(note));
    }

    EXPECT_TRUE(game.im().pc);
    const EditorManager& ed = game.ed();
    // One template for each brush code from 0 to 11, so the code can serve as the index.
    EXPECT_EQ(ed.tileTemplateArray.size(), 12u);
    EXPECT_EQ(ed.itemTemplateArray.size(), 3u);
    ASSERT_EQ(ed.floorMaterials.size(), 4u);
    // Checking the first and last names catches a list that is complete but reversed.
    EXPECT_EQ(ed.floorMaterials[0]->name(), "pond_clear");
    EXPECT_EQ(ed.floorMaterials[3]->name(), "pond_moss");
    EXPECT_TRUE(ed.eraseButtonTMP && ed.eraseCountdownTMP && ed.floorRndr);
    EXPECT_TRUE(game.bm().boulderModel && game.bm().pc);

    const PlayerController& pc = game.pc();
    EXPECT_TRUE(pc.gm && pc.playerModelTrans && pc.accessAnimator && pc.playerEgg &&
                pc.playerWings);
    EXPECT_TRUE(pc.playerEggRenderer && pc.playerFakeEggRenderer && pc.gridOrigin && pc.animator);
    // Both are flags and not triggers, because the halo and the crown stay on until they are
    // turned off.
    EXPECT_TRUE(HasParameter(pc.accessAnimator.get(), "halo", ParameterKind::Bool));
    EXPECT_TRUE(HasParameter(pc.accessAnimator.get(), "crown", ParameterKind::Bool));

    const Camera* camera = Camera::Main(boot.scene());
    ASSERT_NE(camera, nullptr);
    // The camera hangs under the rig, so turning the rig swings the view around the board.
    EXPECT_EQ(camera->gameObject().parent(), gm.camHandle.get());
    EXPECT_EQ(gm.gridHandle->worldPosition(), glm::vec3(0.0f));
}

TEST(NestwardScene, FrameZeroShowsTheTitleMenuOverTheBoard) {
    SceneBoot boot;
    boot.Frames(1);
    NestwardScene& game = boot.game();
    const UiManager& um = game.um();
    // Comparing each menu with the title's index checks two things at once: the title menu shows
    // and the other six do not.
    for (int m = 0; m < 7; ++m) {
        EXPECT_EQ(um.MenuShowing(m), m == UiManager::kTitleMenu) << "menu " << m;
    }
    EXPECT_FALSE(game.gm().inGame);
    EXPECT_FALSE(game.gm().menuOpen);
    EXPECT_FALSE(game.gm().gameHandle->activeSelf()) << "the in-play group waits for play";
    EXPECT_FALSE(game.touchControls().activeInHierarchy());
    EXPECT_FALSE(game.xButton().gameObject().activeSelf())
        << "a new player has not completed the game";
    EXPECT_TRUE(game.rewardedButton().gameObject().activeInHierarchy());
    EXPECT_FALSE(game.gm().statusTMP->enabled());
    EXPECT_FALSE(game.gm().uiCrownImage->enabled());
    const auto* events = boot.scene().FindComponent<EventSystem>(true);
    ASSERT_NE(events, nullptr);
    // The start button is already selected, so it can be used without pointing at it first.
    EXPECT_EQ(events->currentSelected().get(), &game.startButton().gameObject());
    // The board of level 1 is built under the grid parent: 100 tiles (plus items).
    EXPECT_GE(game.gm().gridHandle->childCount(), 100u);
    // A default level starts at (0, 0) and has its nest at (9, 9), opposite corners of the board
    // of 10 by 10 tiles.
    EXPECT_EQ(game.gm().tiles[0][0]->tag(), "Start");
    EXPECT_EQ(game.gm().tiles[9][9]->tag(), "Target");
    // The message runs only when the expectation fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(boot.log().empty()) << boot.log().front();
}

TEST(NestwardScene, LevelSelectKeepsItsSixFixedChildrenBeforeTheLevelButtons) {
    SceneBoot boot({LevelData(), LevelData(), LevelData()});
    boot.Frames(1);
    const GameObject& panel = *boot.game().gm().levelButtonHandle;
    // Six fixed children and one button for each of the three levels make nine.
    ASSERT_EQ(panel.childCount(), 6u + 3u);
    EXPECT_NE(panel.GetComponent<SelectCurrentLevelButton>(), nullptr);
    // Of the fixed children only the back button is a Button; the comparison fails for an extra
    // one as well as for a missing one.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(panel.child(i).GetComponent<Button>() != nullptr,
                  panel.child(i).name() == "BackButton")
            << panel.child(i).name();
    }
    for (std::size_t i = 6; i < panel.childCount(); ++i) {
        // The level buttons start at child 6, so child 6 is labelled 6 - 5 = 1. Adding a fixed
        // child would shift the buttons and break this sum.
        EXPECT_EQ(panel.child(i).child(0).GetComponent<TextLabel>()->text(), std::to_string(i - 5));
    }
    // The positions are compared after the menu has been showing for a frame, and not while the
    // panel is still hidden.
    boot.game().um().ShowMenu(UiManager::kLevelSelectMenu);
    boot.Frames(1);
    EXPECT_NE(panel.child(6).localPosition(), panel.child(7).localPosition())
        << "the buttons lie in a grid";
}

TEST(NestwardScene, TheControlsCallTheOperationsTheyStandFor) {
    SceneBoot boot;
    boot.Frames(40);  // past the title screen's input hold
    NestwardScene& game = boot.game();
    GameManager& gm = game.gm();

    // Settings, from the title menu.
    ASSERT_TRUE(
        game.menu(UiManager::kTitleMenu).Find("SettingsButton")->GetComponent<Button>()->Click());
    ASSERT_TRUE(game.um().MenuShowing(UiManager::kSettingsMenu));
    // Moving the slider must change both the stored record and the sound at once: position 7 gives
    // a volume of 7 / 10 = 0.7.
    game.volumeSlider().SetValue(7.0f);
    EXPECT_FLOAT_EQ(gm.playerData.volumeSliderPosition, 7.0f);
    EXPECT_FLOAT_EQ(gm.boomBox->volume(), 0.7f);
    // 12 lies above the slider's range and is held at its top end, 10.
    game.volumeSlider().SetValue(12.0f);
    EXPECT_FLOAT_EQ(game.volumeSlider().value(), 10.0f);
    // 3 lies below the speed slider's range and is raised to 5, which gives a time scale of 5 / 10
    // = 0.5. Position 20 gives 2.0.
    game.speedSlider().SetValue(3.0f);
    EXPECT_FLOAT_EQ(game.speedSlider().value(), 5.0f);
    EXPECT_FLOAT_EQ(boot.scene().time().timeScale, 0.5f);
    game.speedSlider().SetValue(20.0f);
    EXPECT_FLOAT_EQ(boot.scene().time().timeScale, 2.0f);
    // Back to normal speed, so that the frame counts further down stand for the same amount of
    // game time.
    game.speedSlider().SetValue(10.0f);
    const bool muted = gm.gameMusic->mute();
    // The toggle is flipped from whatever state it is in, and the test looks for a change of the
    // mute instead of a fixed value.
    game.musicToggle().SetIsOn(!game.musicToggle().isOn());
    EXPECT_NE(gm.gameMusic->mute(), muted);
    for (int quality = 0; quality < 3; ++quality) {
        ASSERT_TRUE(game.qualityButton(quality).Click());
        EXPECT_EQ(boot.platform().display().qualityLevel(), quality);
        EXPECT_EQ(gm.playerData.visualQuality, quality);
    }
    // The first click only starts the countdown and changes the button's label to X. Closing the
    // menu below must stop it again.
    ASSERT_TRUE(game.eraseButton().Click());
    EXPECT_TRUE(game.ed().eraseCountdownTMP->enabled());
    EXPECT_EQ(game.ed().eraseButtonTMP->text(), "X");
    ASSERT_TRUE(
        game.menu(UiManager::kSettingsMenu).Find("CloseButton")->GetComponent<Button>()->Click());
    EXPECT_FALSE(game.ed().eraseCountdownTMP->enabled()) << "closing the menus stops the erase";
    // Play has not begun, so closing the settings leads back to the title menu.
    EXPECT_TRUE(game.um().MenuShowing(UiManager::kTitleMenu));

    // Level select and back.
    ASSERT_TRUE(game.levelSelectButton().Click());
    EXPECT_TRUE(game.um().MenuShowing(UiManager::kLevelSelectMenu));
    ASSERT_TRUE(
        game.menu(UiManager::kLevelSelectMenu).Find("BackButton")->GetComponent<Button>()->Click());
    EXPECT_TRUE(game.um().MenuShowing(UiManager::kTitleMenu));

    // Play.
    ASSERT_TRUE(game.startButton().Click());
    EXPECT_TRUE(gm.inGame);
    EXPECT_TRUE(gm.gameHandle->activeSelf());
    // The in-game menu and the touch controls are looked at after two frames of play, not in the
    // same instant as the click.
    boot.Frames(2);
    EXPECT_TRUE(game.um().MenuShowing(UiManager::kInGameMenu));
    EXPECT_TRUE(game.touchControls().activeInHierarchy());
    for (Action action : {Action::Up, Action::Left, Action::Down, Action::Right, Action::A,
                          Action::B, Action::RB, Action::LB, Action::Start, Action::Back}) {
        // Each touch button's object is named after its action, so a lookup that returned the
        // wrong button would show here.
        EXPECT_EQ(game.touchButton(action).gameObject().name(), ActionName(action));
    }
    ASSERT_TRUE(
        game.menu(UiManager::kInGameMenu).Find("PauseButton")->GetComponent<Button>()->Click());
    EXPECT_TRUE(game.um().MenuShowing(UiManager::kSettingsMenu));
    ASSERT_TRUE(
        game.menu(UiManager::kSettingsMenu).Find("QuitButton")->GetComponent<Button>()->Click());
    // 2 s is about 120 frames, and 5 more are added to spare, so the quit request has been made by
    // the time it is checked.
    boot.Frames(static_cast<int>(2.0f / kFrame) + 5);  // the quit waits 2 s for the save's icon
    EXPECT_TRUE(boot.platform().display().quitRequested());
}

TEST(NestwardScene, CoinGatedButtonsGreyOutWithoutCoins) {
    SceneBoot boot;
    boot.Frames(1);
    NestwardScene& game = boot.game();
    EXPECT_NE(game.startButton().gameObject().GetComponent<EnableButton>(), nullptr);
    EXPECT_NE(game.levelSelectButton().gameObject().GetComponent<EnableButton>(), nullptr);
    game.gm().SetCoins(0);
    // The buttons follow the coins when a frame runs, so one is run after each change before the
    // buttons are read.
    boot.Frames(1);
    EXPECT_FALSE(game.startButton().interactable());
    EXPECT_FALSE(game.levelSelectButton().interactable());
    // The gate must open again too: the button is not disabled for good once the coins have run
    // out.
    game.gm().SetCoins(2);
    boot.Frames(1);
    EXPECT_TRUE(game.startButton().interactable());
}

TEST(NestwardScene, TheCrownButtonDoesWhatBDoesOnceTheGameIsCompleted) {
    SceneBoot boot;
    boot.Frames(40);
    NestwardScene& game = boot.game();
    GameManager& gm = game.gm();
    game.startButton().Click();
    boot.Frames(30);  // the reset's short wait, then play
    ASSERT_TRUE(gm.playing);
    // The button starts hidden for a new player, so the test shows it by hand. The first click
    // then proves that gameCompleted itself guards the crown, and not just the hidden button.
    game.xButton().gameObject().SetActive(true);
    game.xButton().Click();
    EXPECT_FALSE(gm.uiCrownImage->enabled()) << "before the game is completed the crown stays off";
    gm.playerData.gameCompleted = true;
    game.xButton().Click();
    EXPECT_TRUE(gm.uiCrownImage->enabled());
    // The crown brings the endless seed supply, which shows as a count of 999.
    EXPECT_EQ(game.pc().seeds, 999);
}

// Every event the clips fire during play finds its receiver: the game logs one that does not.
TEST(NestwardScene, AnimationEventsOfPlayReachTheirReceivers) {
    // Begins as a default level with its start at (0, 0). Tile (1, 0) becomes a pad and (2, 0)
    // grass, with eggs at (2, 0) and (2, 1), so that a short walk sets off several kinds of clip.
    LevelData level;
    (*level.tileData).at(1, 0) = 5;  // a pad next to the start
    (*level.tileData).at(2, 0) = 3;  // grass beyond it, with an egg
    (*level.eggData)[0] = EggData{0, 2, 0, true};
    (*level.eggData)[1] = EggData{1, 2, 1, true};
    SceneBoot boot({level});
    boot.Frames(40);
    boot.game().startButton().Click();
    boot.Frames(30);
    // The steps lead over the pad to the grass with the first egg, up to the second egg's cell and
    // back to the west. The 15 frames after each press are 0.25 s, longer than the tenth of a
    // second a step takes.
    for (Action step : {Action::Right, Action::Right, Action::Up, Action::Left, Action::Left}) {
        boot.Press(step);
        boot.Frames(15);
    }
    // 360 frames are 6 s, room for the reset 1.5 s after a death and for the 4 s until an idle
    // egg's first pulse.
    boot.Frames(360);  // the death, the reset and the eggs' first idle pulse
    for (const std::string& line : boot.log()) {
        EXPECT_EQ(line.find("has no receiver"), std::string::npos) << line;
    }
    const auto played = [&](const char* sound) {
        return std::find(boot.sounds().begin(), boot.sounds().end(), sound) != boot.sounds().end();
    };
    // Shows that events were fired at all. Without it the search of the log would also pass in a
    // run where no clip had played.
    EXPECT_TRUE(played("dip")) << "the pad's dip clip reached DipSound";
}

}  // namespace
}  // namespace nw::test
