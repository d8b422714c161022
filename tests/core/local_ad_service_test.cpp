// The desktop's rewarded-video provider: ready after its load, a video that ends finished or
// skipped, and a failed show when it is not ready.

#include <gtest/gtest.h>

#include "platform/core/LocalAdService.h"

namespace nw::test {
namespace {

// Feeds the ad service fixed ticks of 1/60 s and compares what its listener and its presenter were
// told. Listener and Screen just write down their calls. LocalAdTest connects both before
// Initialize, so no report is missed. From then on the service's time passes only through Run:
// first the load, then, after Show, the video, which ends when its time runs out or on Skip.
struct Listener : AdListener {
    std::vector<std::string> heard;
    void OnAdReady(std::string_view p) override { heard.push_back("ready " + std::string(p)); }
    void OnAdError(std::string_view) override { heard.push_back("error"); }
    void OnAdStarted(std::string_view p) override { heard.push_back("started " + std::string(p)); }
    void OnAdFinished(std::string_view, ShowResult result) override {
        heard.push_back("finished " + std::string(ShowResultName(result)));
    }
};

struct Screen : AdPresenter {
    std::vector<std::string> calls;
    // Negative until the first progress report, which no real remaining time would be.
    float lastLeft = -1.0f;
    void BeginVideo(float seconds) override {
        // The length is cut to whole seconds, so a video of 10.0 s is noted as "begin 10".
        calls.push_back("begin " + std::to_string(static_cast<int>(seconds)));
    }
    void VideoProgress(float left) override { lastLeft = left; }
    void EndVideo() override { calls.push_back("end"); }
};

struct LocalAdTest : ::testing::Test {
    LocalAdService ads;
    Listener listener;
    Screen screen;
    void SetUp() override {
        ads.AddListener(&listener);
        ads.SetPresenter(&screen);
        ads.Initialize("nestward-desktop", false);
    }
    void Run(float seconds) {
        // The small margin keeps rounding in the summed time from adding a tick: 1.6 s should give
        // 96 ticks, not 97.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) {
            ads.Tick(1.0f / 60.0f);
        }
    }
};

TEST_F(LocalAdTest, BecomesReadyAfterItsLoadAndAWatchedVideoFinishes) {
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    Run(1.6f);
    ASSERT_TRUE(ads.IsReady("rewardedVideo"));
    EXPECT_FALSE(ads.IsReady("interstitial"));
    ads.Show("rewardedVideo");
    EXPECT_TRUE(ads.showing());
    Run(5.0f);
    // Half of the 10 s video has run; the tolerance of 0.05 s leaves room for three ticks.
    EXPECT_NEAR(screen.lastLeft, 5.0f, 0.05f);
    // 5.0 s + 5.1 s = 10.1 s, just past the end of the video.
    Run(5.1f);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"ready rewardedVideo", "started rewardedVideo",
                                        "finished finished", "ready rewardedVideo"}));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"begin 10", "end"}));
}

TEST_F(LocalAdTest, ASkipEndsTheVideoAsSkipped) {
    Run(1.6f);
    ads.Show("rewardedVideo");
    Run(2.0f);
    ads.Skip();
    EXPECT_EQ(listener.heard[2], "finished skipped");
    EXPECT_EQ(screen.calls.back(), "end");
    ads.Skip();  // nothing is showing
    // Ready, started, finished skipped and ready again make four. No tick follows the skip, so the
    // new ready comes with the skip itself.
    EXPECT_EQ(listener.heard.size(), 4u);
}

TEST_F(LocalAdTest, AShowBeforeItIsReadyFails) {
    ads.Show("rewardedVideo");
    // A refused show reports an end as well as an error, so a caller waiting for OnAdFinished is
    // not left waiting.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"error", "finished failed"}));
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_FALSE(ads.showing());
}

}  // namespace
}  // namespace nw::test
