// The services' own rules (log, haptics switch, ad listeners, cloud check, names of actions)
// and the headless twins that record what the game asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/core/AudioSource.h"
#include "platform/core/LocalCloudSdk.h"
#include "platform/core/MemoryPackagedFiles.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nw {
namespace {

using Strings = std::vector<std::string>;

// Eight threads write 100 lines each while this thread keeps emptying the log. The 800 lines must
// all arrive, once each, and in order within each thread; the order between threads is left open.
TEST(LogTest, TakesLinesFromManyThreadsWithoutLosingAny) {
    Log log;
    constexpr int kThreads = 8;
    constexpr int kLines = 100;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop changes it while earlier threads may still be
        // reading it.
        writers.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i) {
                log.Error("t" + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    Strings taken;
    // The loop ends only when 800 lines have been taken, so a lost line shows as a hang and not as
    // a failed check. The log drops old lines beyond its bound, so more lines than
    // Log::kMaxPendingLines could also keep it from ending.
    while (taken.size() < kThreads * kLines) {  // take while they write
        for (std::string& line : log.TakeLines()) {
            taken.push_back(std::move(line));
        }
    }
    // Every thread must be joined before `writers` goes out of scope, since destroying a joinable
    // std::thread ends the program.
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_TRUE(log.TakeLines().empty());
    // A line delivered twice would make up the count for a lost one; the set of distinct lines
    // reveals that.
    const std::set<std::string> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kLines));
    // Each thread's lines arrive in the order it wrote them.
    for (int t = 0; t < kThreads; ++t) {
        // The text after the number keeps one thread's prefix from matching another's, as "t1"
        // alone would match "t10" if there were more threads.
        const std::string prefix = "t" + std::to_string(t) + " line ";
        int next = 0;
        for (const std::string& line : taken) {
            if (line.starts_with(prefix)) {
                EXPECT_EQ(line, prefix + std::to_string(next++));
            }
        }
    }
}

TEST(LogTest, SinkSeesEachLineAndPendingLinesAreBounded) {
    Log log;
    std::vector<std::pair<LogLevel, std::string>> seen;
    // The sink copies each view into a string, as the text behind it need not outlive the call.
    log.SetSink([&](LogLevel level, std::string_view line) { seen.emplace_back(level, line); });
    log.Info("hello");
    log.Error("oops");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(LogLevel::Info, std::string("hello")));
    EXPECT_EQ(seen[1], std::make_pair(LogLevel::Error, std::string("oops")));
    // The sink does not use lines up: both are still pending after it has seen them. Taking them
    // here also empties the log, so the count below starts from zero.
    EXPECT_EQ(log.TakeLines(), (Strings{"hello", "oops"}));

    // Five lines more than fit are written, so "0" to "4" are dropped and "5" becomes the oldest
    // one kept.
    for (std::size_t i = 0; i < Log::kMaxPendingLines + 5; ++i) {
        log.Info(std::to_string(i));
    }
    const Strings kept = log.TakeLines();
    ASSERT_EQ(kept.size(), Log::kMaxPendingLines);
    EXPECT_EQ(kept.front(), "5") << "the oldest lines go first";
    EXPECT_EQ(log.droppedLines(), 5u);
}

TEST(HapticsTest, TheSwitchSilencesEveryPulse) {
    RecordingHaptics record;
    // The recorder gets pulses only through this hook, so it sees just what the switch lets
    // through.
    Haptics haptics(record.Hook());
    haptics.Pulse(HapticPulse::Medium);
    haptics.SetEnabled(false);
    haptics.Pulse(HapticPulse::Heavy);
    haptics.Pulse(HapticPulse::Warning);
    EXPECT_FALSE(haptics.enabled());
    haptics.SetEnabled(true);
    haptics.Pulse(HapticPulse::Default);
    // Heavy and Warning came while the switch was off. They are gone for good and not delivered
    // late once it is on again.
    EXPECT_EQ(record.TakePulses(), (Strings{"medium", "default"}));
    EXPECT_TRUE(record.TakePulses().empty());

    Haptics withoutBackend;
    withoutBackend.Pulse(HapticPulse::Medium);  // nowhere to go: nothing happens
}

TEST(ServiceNamesTest, NamesReadBack) {
    for (std::size_t i = 0; i < kActionCount; ++i) {
        // The cast needs the actions to be numbered from 0 to kActionCount - 1 without gaps.
        const auto action = static_cast<Action>(i);
        EXPECT_EQ(ParseAction(ActionName(action)), action);
    }
    // The spelling differs from action to action, "UP" but "Start", so a name cannot be derived by
    // changing case.
    EXPECT_EQ(ActionName(Action::Up), "UP");
    EXPECT_EQ(ActionName(Action::Start), "Start");
    EXPECT_EQ(ParseAction("up"), std::nullopt) << "action names are exact";
    EXPECT_EQ(ParseAction("START"), std::nullopt);
    for (auto pulse :
         {HapticPulse::Medium, HapticPulse::Heavy, HapticPulse::Warning, HapticPulse::Default}) {
        EXPECT_EQ(ParseHapticPulse(HapticPulseName(pulse)), pulse);
    }
    for (auto result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        EXPECT_EQ(ParseShowResult(ShowResultName(result)), result);
    }
    // An unknown word gives an empty optional and is not mapped to some default result.
    EXPECT_EQ(ParseShowResult("done"), std::nullopt);
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableUpdateRequired),
              "UnavailableUpdateRequired");
}

// Writes every callback into a journal.
class JournalListener : public AdListener {
  public:
    // Several listeners can share one journal; the name in front of each entry tells them apart
    // and the entries keep the order of the calls.
    explicit JournalListener(Strings& journal, std::string name = "l")
        : journal_(journal), name_(std::move(name)) {}

    void OnAdReady(std::string_view id) override { Note("ready " + std::string(id)); }
    void OnAdError(std::string_view message) override { Note("error " + std::string(message)); }
    void OnAdStarted(std::string_view id) override { Note("started " + std::string(id)); }
    void OnAdFinished(std::string_view id, ShowResult result) override {
        Note("finished " + std::string(id) + " " + std::string(ShowResultName(result)));
    }

  private:
    void Note(const std::string& what) { journal_.push_back(name_ + ": " + what); }

    // Held by reference, so the journal must outlive its listener.
    Strings& journal_;
    std::string name_;
};

TEST(ScriptedAdServiceTest, ReadyFromStartUpAndReportsOnlyWhatIsScripted) {
    ScriptedAdService ads;
    Strings journal;
    JournalListener listener(journal);
    ads.AddListener(&listener);
    ads.AddListener(&listener);  // once is enough
    ads.Initialize("nestward-desktop", false);
    EXPECT_EQ(ads.gameId(), "nestward-desktop");
    EXPECT_FALSE(ads.testMode());
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
    EXPECT_FALSE(ads.IsReady("interstitial"));
    EXPECT_TRUE(journal.empty()) << "nothing arrives unasked";

    // Show by itself only reports the start. The end comes when the test calls Report, as often as
    // it likes: here twice for a single show.
    ads.Show("rewardedVideo");
    ads.Report(ShowResult::Skipped);
    ads.Report(ShowResult::Finished);
    // A placement that is not ready yields an error and no start, yet the request still counts in
    // shows().
    ads.Show("interstitial");
    EXPECT_EQ(journal, (Strings{"l: started rewardedVideo", "l: finished rewardedVideo skipped",
                                "l: finished rewardedVideo finished",
                                "l: error placement 'interstitial' is not ready"}));
    EXPECT_EQ(ads.shows(), (Strings{"rewardedVideo", "interstitial"}));
    EXPECT_TRUE(ads.IsReady("rewardedVideo")) << "stays usable after a show";
}

TEST(ScriptedAdServiceTest, RemovedAndDestroyedListenersHearNothing) {
    ScriptedAdService ads;
    Strings journal;
    JournalListener plain(journal, "plain");
    JournalListener removed(journal, "removed");
    JournalListener onObject(journal, "onObject");
    // This stands for the life of a scene object. The service may watch it but must not keep it
    // alive, or the reset below would change nothing.
    auto objectLife = std::make_shared<const Lifetime>();
    ads.AddListener(&plain);
    ads.AddListener(&removed);
    ads.AddListener(&onObject, objectLife);
    ads.RemoveListener(&removed);
    EXPECT_EQ(ads.listenerCount(), 2u);

    ads.Report(ShowResult::Failed);
    // `onObject` itself still exists here, so it is the end of the lifetime that silences it and
    // not its own destructor.
    objectLife.reset();  // its scene object is gone
    // The count leaves out the expired listener at once, without waiting for the next report.
    EXPECT_EQ(ads.listenerCount(), 1u);
    ads.Report(ShowResult::Finished);
    EXPECT_EQ(journal, (Strings{"plain: finished rewardedVideo failed",
                                "onObject: finished rewardedVideo failed",
                                "plain: finished rewardedVideo finished"}));
}

// Takes itself off the list on its first callback, and takes the other listener with it.
class LeavingListener : public JournalListener {
  public:
    LeavingListener(Strings& journal, AdService& ads, AdListener* other)
        : JournalListener(journal, "leaving"), ads_(ads), other_(other) {}
    void OnAdStarted(std::string_view id) override {
        // The call is noted before the removals, so the journal proves that this listener was
        // reached.
        JournalListener::OnAdStarted(id);
        // This runs while the service is still going through its listeners, so the service has to
        // cope with its list changing in the middle of a round.
        ads_.RemoveListener(this);
        ads_.RemoveListener(other_);
    }

  private:
    AdService& ads_;
    AdListener* other_;
};

TEST(ScriptedAdServiceTest, AListenerMayRemoveListenersFromItsCallback) {
    ScriptedAdService ads;
    Strings journal;
    JournalListener later(journal, "later");
    // `leaving` is added ahead of `later`, so `later` is removed before its turn in the very same
    // round and must not be called any more.
    LeavingListener leaving(journal, ads, &later);
    ads.AddListener(&leaving);
    ads.AddListener(&later);
    ads.Show("rewardedVideo");
    // Nobody is left to hear the second show, so the journal keeps its single entry.
    ads.Show("rewardedVideo");
    EXPECT_EQ(journal, (Strings{"leaving: started rewardedVideo"}));
}

TEST(CloudSdkTest, LocalCheckReportsAvailableFromAnotherThread) {
    Log log;
    std::thread::id reportedOn;
    // Starts with a value other than the expected one, so Available can only have come from the
    // callback.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    {
        // The inner block ends the SDK's life before the checks. Without that wait, the reads
        // below would race with the worker's writes.
        LocalCloudSdk sdk;
        sdk.CheckDependenciesAsync([&](DependencyStatus s) {
            reportedOn = std::this_thread::get_id();
            status = s;
            log.Info("checked");
        });
    }  // the destructor waits for the worker
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_NE(reportedOn, std::this_thread::get_id());
    EXPECT_EQ(log.TakeLines(), (Strings{"checked"}));
}

TEST(CloudSdkTest, ScriptedCheckReportsItsStatusAtOnce) {
    ScriptedCloudSdk sdk(DependencyStatus::UnavailableMissing);
    std::optional<DependencyStatus> status;
    sdk.CheckDependenciesAsync([&](DependencyStatus s) { status = s; });
    // Nothing waits here: the callback must have run before CheckDependenciesAsync returned.
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(sdk.checks(), 1);
}

TEST(ScriptedInputTest, PressesBelongToTheirFrameAndGamepadsLastFromTheirFrameOn) {
    ScriptedInput input;
    input.Press(0, Action::Start);
    // Presses scripted for the same frame add up: UP and RB from this set join A from the next
    // call.
    input.Press(2, ActionSet{Action::Up, Action::RB});
    input.Press(2, Action::A);
    // One gamepad from frame 1 and none from frame 3, so frames 1 and 2 have one, while frame 0,
    // before the first entry, has none.
    input.SetGamepadsFrom(1, 1);
    input.SetGamepadsFrom(3, 0);
    // The gamepad change in frame 3 counts as scripted too, although the last press is in frame 2.
    EXPECT_EQ(input.lastScriptedFrame(), 3);

    std::vector<std::string> seen;
    for (std::int64_t frame = 0; frame < 5; ++frame) {
        input.BeginFrame(frame);
        std::string line = std::to_string(frame) + ":" + std::to_string(input.GamepadCount(0));
        for (std::size_t i = 0; i < kActionCount; ++i) {
            if (input.GetButtonDown(static_cast<Action>(i))) {
                line += " " + std::string(ActionName(static_cast<Action>(i)));
            }
        }
        seen.push_back(line);
    }
    // Actions appear in the order of their enum because the loop asks for them that way; hence "UP
    // A RB", even though RB was scripted before A.
    EXPECT_EQ(seen, (Strings{"0:0 Start", "1:1", "2:1 UP A RB", "3:0", "4:0"}));
    EXPECT_EQ(input.GamepadCount(1), 0) << "only player 0 has gamepads";

    ScriptedInput stepping;
    stepping.Press(1, Action::B);
    // Without an argument, BeginFrame moves on by one. The first call lands on frame 0, so the
    // press in frame 1 shows only after the second.
    stepping.BeginFrame();
    EXPECT_EQ(stepping.frame(), 0);
    EXPECT_FALSE(stepping.GetButtonDown(Action::B));
    stepping.BeginFrame();
    EXPECT_TRUE(stepping.GetButtonDown(Action::B));
}

class HeadlessPlatformTest : public ::testing::Test {
  protected:
    // Declared ahead of the platform because the platform is built with its path; being destroyed
    // in reverse order, the folder also outlasts the platform.
    test::TempFolder data;
    // 7 seeds the random numbers and `true` makes the services claim to run on Android; the first
    // test checks both.
    HeadlessPlatform platform{std::make_unique<MemoryPackagedFiles>(), data.path().string(),
                              HeadlessPlatform::Options{7, true}};
};

TEST_F(HeadlessPlatformTest, HandsOutEveryService) {
    const Services services = platform.services();
    EXPECT_EQ(services.input, &platform.input());
    EXPECT_EQ(services.audio, &platform.audio());
    EXPECT_EQ(services.haptics, &platform.haptics());
    EXPECT_EQ(services.packaged, &platform.packaged());
    EXPECT_EQ(services.persistent, &platform.persistent());
    EXPECT_EQ(services.log, &platform.log());
    EXPECT_EQ(services.ads, &platform.ads());
    EXPECT_EQ(services.cloud, &platform.cloud());
    EXPECT_EQ(services.display, &platform.display());
    EXPECT_EQ(services.random, &platform.random());
    EXPECT_TRUE(services.isAndroid);
    EXPECT_EQ(platform.persistent().path(), data.path().string());
    EXPECT_EQ(platform.display().width(), 1280);
    EXPECT_EQ(platform.display().height(), 720);
    // Equal seeds give equal sequences, but only draw for draw: this must be the first number
    // taken from the platform's generator.
    Random sameSeed(7);
    EXPECT_EQ(platform.random().Range(0, 1000000), sameSeed.Range(0, 1000000));
}

TEST_F(HeadlessPlatformTest, RecordsEachFramesSoundsPulsesAndLogLines) {
    Scene scene(platform.services());
    GameObject& manager = scene.CreateObject("manager");
    AudioSource& boomBox = manager.AddComponent<AudioSource>();
    AudioSource& music = manager.AddComponent<AudioSource>();
    music.SetClip(AudioClip("music"));
    music.SetLoop(true);
    music.SetPlayOnAwake(true);
    scene.FinishLoading();
    // FinishLoading has already started the music, before any frame began. It is therefore the
    // first sound in the record of frame 0.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(boomBox.isPlaying());

    platform.BeginFrame(0);
    boomBox.SetVolume(0.5f);
    boomBox.PlayOneShot(AudioClip("jump"));
    boomBox.PlayOneShot(AudioClip("reset"), 0.5f);
    boomBox.PlayOneShot(AudioClip());  // no clip: nothing plays
    platform.haptics().Pulse(HapticPulse::Heavy);
    platform.log().Error("first");
    scene.Step(1.0f / 60.0f);
    // Music, jump and reset make three; the call with the empty clip adds no entry.
    ASSERT_EQ(platform.audio().played().size(), 3u);
    // The source's volume times that of the shot: 0.5 x 0.5 = 0.25. Index 2 is "reset".
    EXPECT_EQ(platform.audio().played()[2].volume, 0.25f);
    FrameRecord record = platform.TakeFrameRecord();
    EXPECT_EQ(record.sounds, (Strings{"music", "jump", "reset"}));
    EXPECT_EQ(record.haptics, (Strings{"heavy"}));
    EXPECT_EQ(record.log, (Strings{"first"}));

    platform.BeginFrame(1);
    music.gameObject().SetActive(false);  // a disabled source stops
    scene.Step(1.0f / 60.0f);
    record = platform.TakeFrameRecord();
    // Taking the record of frame 0 emptied it, so nothing from that frame may turn up again here.
    EXPECT_TRUE(record.sounds.empty());
    EXPECT_TRUE(record.haptics.empty());
    EXPECT_TRUE(record.log.empty());
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(HeadlessPlatformTest, ASourceOnATemplateOrADestroyedObjectIsHarmless) {
    Template tmpl("egg");
    AudioSource& templateSource = tmpl.root().AddComponent<AudioSource>();
    templateSource.SetClip(AudioClip("plop"));
    templateSource.Play();  // no scene: nothing
    EXPECT_FALSE(templateSource.isPlaying());

    Scene scene(platform.services());
    scene.FinishLoading();
    GameObject& egg = scene.Instantiate(tmpl);
    AudioSource* clone = egg.GetComponent<AudioSource>();
    ASSERT_NE(clone, nullptr);
    // The clip was set on the template's source and must have come along into the instance.
    EXPECT_EQ(clone->clip().name(), "plop");
    clone->Play();
    EXPECT_TRUE(clone->isPlaying());
    egg.Destroy();
    scene.Step(1.0f / 60.0f);  // the source is freed and released from the device
    // The sound was started before its object was destroyed, so it stays in the record although
    // its source is gone.
    EXPECT_EQ(platform.TakeFrameRecord().sounds, (Strings{"plop"}));
}

}  // namespace
}  // namespace nw
