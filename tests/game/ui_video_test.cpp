// The desktop's rewarded video on the game's own video screen: it shows over the game with a
// countdown, the skip button skips, and the end hides it again.

#include <gtest/gtest.h>

#include "game/BoardKit.h"
#include "platform/core/Button.h"
#include "platform/core/LocalAdService.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "ui/AdVideoScreen.h"

namespace nw::test {
namespace {

// Plays the desktop's rewarded video through the real provider, with the game's own screen as its
// presenter. The fixture joins them both ways: the provider drives the screen, and the screen's
// skip callback goes back to the provider. Time passes only through the fixture's frame loop, and
// the one listener keeps each finish result in order, so a test can tell a missing or doubled
// result from a single one.
struct Heard : AdListener {
    std::vector<ShowResult> results;
    void OnAdReady(std::string_view) override {}
    void OnAdError(std::string_view) override {}
    void OnAdStarted(std::string_view) override {}
    void OnAdFinished(std::string_view, ShowResult result) override { results.push_back(result); }
};

struct VideoTest : ::testing::Test {
    GameFixture f{{LevelFromSource(kSmallLevel)}};
    LocalAdService ads;
    Heard heard;
    AdVideoScreen* screen = nullptr;

    void SetUp() override {
        f.Boot();
        screen = &f.scene().videoScreen();
        // The screen belongs to the booted game's scene, so Boot has to come before this.
        ads.SetPresenter(screen);
        screen->onSkip = [this] { ads.Skip(); };
        ads.AddListener(&heard);
        ads.Initialize("nestward-desktop", false);
    }
    // A frame of the game and of the provider, as the desktop's frame loop runs them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A fixed sixtieth of a second per frame, so 60 * 4 frames are four seconds of video.
            ads.Tick(1.0f / 60.0f);
            f.Frame();
        }
    }
};

TEST_F(VideoTest, PlaysOverTheGameWithACountdownAndHidesWhenItEnds) {
    EXPECT_FALSE(screen->gameObject().activeSelf());
    Frames(100);
    ads.Show("rewardedVideo");
    EXPECT_TRUE(screen->gameObject().activeInHierarchy());
    EXPECT_EQ(screen->countdownLabel->text(), "Three coins in 10");
    const glm::vec3 fishBefore = screen->fish[0]->localPosition();
    Frames(60 * 4);
    EXPECT_EQ(screen->countdownLabel->text(), "Three coins in 6");
    EXPECT_NE(screen->fish[0]->localPosition(), fishBefore) << "the feature moves";
    // With the four seconds above this makes 602 frames, two more than the ten seconds of the
    // countdown, which leaves room for rounding in the summed steps.
    Frames(60 * 6 + 2);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(heard.results, (std::vector<ShowResult>{ShowResult::Finished}));
}

TEST_F(VideoTest, TheSkipButtonSkipsIt) {
    Frames(100);
    ads.Show("rewardedVideo");
    Frames(30);
    ASSERT_TRUE(screen->skipButton->Click());
    // No frame runs between the click and these checks, so the screen must hide and the result
    // must arrive within the click itself.
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(heard.results, (std::vector<ShowResult>{ShowResult::Skipped}));
}

TEST_F(VideoTest, RunsOnRealTimeWhateverTheGameSpeed) {
    f.scene().speedSlider().SetValue(20.0f);
    Frames(100);
    ads.Show("rewardedVideo");
    Frames(60 * 5);
    EXPECT_EQ(screen->countdownLabel->text(), "Three coins in 5");
    // The tolerance is three frames of a sixtieth; the slider's value of 20 must not scale the 300
    // ticks.
    EXPECT_NEAR(screen->elapsed(), 5.0f, 0.05f);
}

}  // namespace
}  // namespace nw::test
