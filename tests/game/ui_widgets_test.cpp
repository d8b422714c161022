// The small UI components through the real game booted headless: focus when a menu or the
// level-select panel opens, coin-gated buttons, and the rewarded-video button with the ad
// service's results.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "platform/core/Button.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "ui/EnableButton.h"
#include "ui/RewardedAdsButton.h"
#include "ui/SelectButtonOnShow.h"
#include "ui/SelectCurrentLevelButton.h"

namespace nw::test {
namespace {

// Boots the whole game on copies of one small level and checks components in its real scene. Menu
// tests open menus directly and read the event system's selection. Ad tests either call the
// button's listener methods themselves or send the show and its result as commands into a frame,
// then check coins, the try timer and the stored progress. Helpers supply the commands, the
// starting coins and the lookups in the scene.
std::vector<LevelData> Levels(int count) {
    return std::vector<LevelData>(static_cast<std::size_t>(count), LevelFromSource(kSmallLevel));
}

// Passed to Frame, this brings the ad's outcome in as one of that frame's commands, so a test
// chooses when the video ends and how.
sim::Command AdResult(ShowResult result) {
    sim::Command command;
    command.kind = sim::CommandKind::Ad;
    command.result = result;
    return command;
}

EventSystem& Events(GameFixture& f) {
    auto* events = f.game().scene().FindComponent<EventSystem>(true);
    EXPECT_NE(events, nullptr) << "the scene has no event system";
    return *events;
}

RewardedAdsButton& VideoButton(GameFixture& f) {
    auto* button = f.game().scene().FindComponent<RewardedAdsButton>(true);
    EXPECT_NE(button, nullptr) << "the scene has no rewarded-video button";
    return *button;
}

// From the title screen into play with no coins: the first reset opens the out-of-coins menu.
void StartBroke(GameFixture& f) {
    // No coins are taken away here: the caller must have built the fixture with WithCoins(0), or
    // the out-of-coins menu has no reason to open.
    f.Boot();
    f.Frames(31);
    f.gm().StartGame();
    f.Frames(30);
}

// The coins are part of the progress the game starts from, so they are in place before Boot,
// unlike a later SetCoins.
GameOptions WithCoins(int coins) {
    PlayerData progress;
    progress.coins = coins;
    GameOptions options;
    options.progress = progress;
    return options;
}

// The player presses the rewarded-video button (nestward-sim's `call ShowRewardedVideo`).
sim::Command ShowVideo() {
    sim::Command command;
    command.kind = sim::CommandKind::Call;
    command.operation = "ShowRewardedVideo";
    return command;
}

// --- Focus when a menu opens -----------------------------------------------------------------

TEST(SelectButtonOnShowTest, OpeningGivesTheFocusToTheSliderElseTheButton) {
    GameFixture f(Levels(1));
    f.Boot();
    ASSERT_NE(f.game().scene().FindComponent<EventSystem>(true), nullptr);
    GameObject& menu = f.game().scene().CreateObject("test menu");
    // Inactive while the component is added and its fields are set, so that the first showing
    // already finds both targets.
    menu.SetActive(false);
    auto& focus = menu.AddComponent<SelectButtonOnShow>();
    GameObject& buttonObject = f.game().scene().CreateObject("test button", &menu);
    auto& button = buttonObject.AddComponent<Button>();

    focus.startOnThisSlider = f.um().sliderVolume;
    focus.startOnThisButton = button;
    menu.SetActive(true);
    // Both targets are set here, so this also proves that the slider wins over the button.
    EXPECT_EQ(Events(f).currentSelected().get(), &f.um().sliderVolume->gameObject());

    menu.SetActive(false);
    focus.startOnThisSlider = nullptr;
    menu.SetActive(true);
    EXPECT_EQ(Events(f).currentSelected().get(), &buttonObject);

    // With neither set, whatever had the focus keeps it.
    menu.SetActive(false);
    focus.startOnThisButton = nullptr;
    menu.SetActive(true);
    EXPECT_EQ(Events(f).currentSelected().get(), &buttonObject);
}

TEST(SelectCurrentLevelButtonTest, LevelSelectOpensOnTheCurrentLevelsButton) {
    GameFixture f(Levels(8));
    f.StartPlay();
    ASSERT_NE(f.game().scene().FindComponent<SelectCurrentLevelButton>(true), nullptr)
        << "the level-select panel has no focus component";
    // Levels are numbered from zero, so with eight levels 6 is the last but one.
    f.ed().LoadLevelNumber(6);
    f.Frame();
    ASSERT_EQ(f.gm().curLevelNum, 6);

    f.um().ShowMenu(UiManager::kLevelSelectMenu);
    const GameObject* focused = Events(f).currentSelected().get();
    ASSERT_NE(focused, nullptr);
    // The level buttons begin at child 6 of the panel: level 6 is child 6 + 6 = 12, and level 0
    // further down is child 6. The label counts from one, so level 6 reads 7. A change to the
    // children ahead of the buttons shifts these indices.
    EXPECT_EQ(focused, &f.gm().levelButtonHandle->child(12));
    ASSERT_GE(focused->childCount(), 1u);
    EXPECT_EQ(focused->child(0).GetComponent<TextLabel>()->text(), "7");
    auto* onPanel = f.um().levelSelector->GetComponent<SelectCurrentLevelButton>();
    ASSERT_NE(onPanel, nullptr);
    // The component keeps the button it chose, and that must be the same one the event system has
    // selected.
    EXPECT_EQ(onPanel->currentLevelButton.get(), focused->GetComponent<Button>());

    // Closed and opened on another level, the focus follows.
    f.um().ShowMenu(UiManager::kLevelSelectMenu);
    // ShowMenu on the open menu has just closed it; the same call after the load opens it again,
    // and that opening picks the new button.
    f.ed().LoadLevelNumber(0);
    f.Frame();
    f.um().ShowMenu(UiManager::kLevelSelectMenu);
    EXPECT_EQ(Events(f).currentSelected().get(), &f.gm().levelButtonHandle->child(6));
}

// --- Coin-gated buttons ----------------------------------------------------------------------

TEST(EnableButtonTest, AButtonIsUsableOnlyWhileThePlayerHasCoins) {
    GameFixture f(Levels(1));
    f.Boot();
    GameObject& holder = f.game().scene().CreateObject("coin-gated button");
    auto& button = holder.AddComponent<Button>();
    // Its button field is not set here: the component has to act on the Button of its own object.
    holder.AddComponent<EnableButton>();
    f.Frame();
    EXPECT_TRUE(button.interactable());

    f.gm().SetCoins(0);
    // The button is checked only after a frame has run, here and after each other change of coins.
    f.Frame();
    EXPECT_FALSE(button.interactable());
    // The game's own gated buttons must follow the same rule; one without a button assigned is
    // passed over.
    for (EnableButton* gated : f.game().scene().FindComponents<EnableButton>()) {
        if (gated->button) {
            EXPECT_FALSE(gated->button->interactable()) << gated->gameObject().name();
        }
    }

    // One coin is the smallest amount that must make the button usable again.
    f.gm().SetCoins(1);
    f.Frame();
    EXPECT_TRUE(button.interactable());
}

// --- The rewarded-video button ---------------------------------------------------------------

TEST(RewardedAdsButtonTest, StartUpConnectsTheButtonAndTheService) {
    GameFixture f(Levels(1));
    f.Boot();
    auto& ads = f.platform().ads();
    EXPECT_EQ(ads.gameId(), "nestward-desktop");
    EXPECT_FALSE(ads.testMode());
    EXPECT_EQ(ads.initializeCount(), 1);
    EXPECT_GE(ads.listenerCount(), 1u);
    RewardedAdsButton& video = VideoButton(f);
    EXPECT_EQ(video.myPlacementId, "rewardedVideo");
    ASSERT_TRUE(video.myButton);
    EXPECT_TRUE(video.myButton->interactable()) << "the headless service is ready from start-up";

    // The try timer must be running before the click, or finding it stopped afterwards would prove
    // nothing.
    f.StartPlay();
    ASSERT_TRUE(f.gm().timing);
    EXPECT_TRUE(video.myButton->Click());
    EXPECT_FALSE(f.gm().timing) << "the try timer waits while the video plays";
    EXPECT_EQ(ads.shows(), std::vector<std::string>{"rewardedVideo"});
}

TEST(RewardedAdsButtonTest, TheButtonWaitsForItsOwnPlacementToBeReady) {
    GameFixture f(Levels(1));
    // Set before Boot, because start-up connects the button to the service and would otherwise
    // find the placement ready.
    f.platform().ads().SetReady("rewardedVideo", false);
    f.Boot();
    RewardedAdsButton& video = VideoButton(f);
    ASSERT_TRUE(video.myButton);
    EXPECT_FALSE(video.myButton->interactable());
    // The listener hears about every placement by name, so the button must compare the name with
    // its own before it becomes usable.
    video.OnAdReady("someOtherPlacement");
    EXPECT_FALSE(video.myButton->interactable());
    video.OnAdReady("rewardedVideo");
    EXPECT_TRUE(video.myButton->interactable());
    video.OnAdError("no fill");  // errors leave the button as it is
    EXPECT_TRUE(video.myButton->interactable());
}

// One case of the parameterized test: how the video ended and how many coins that must add.
struct VideoOutcome {
    ShowResult result;
    int coinsGained;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VideoOutcome; without it a failing case would be printed as raw bytes.
void PrintTo(const VideoOutcome& outcome, std::ostream* out) {
    *out << ShowResultName(outcome.result);
}

class RewardedResultTest : public ::testing::TestWithParam<VideoOutcome> {};

TEST_P(RewardedResultTest, OnlyAVideoWatchedToItsEndPays) {
    const VideoOutcome& outcome = GetParam();
    GameFixture f(Levels(1));
    f.StartPlay();
    // Only the change from this amount is checked, so the test does not depend on how many coins a
    // new game gives.
    const int coins = f.gm().Coins();
    f.Frame({ShowVideo()});
    ASSERT_FALSE(f.gm().timing);
    // The result comes one frame after the show, so the stopped timer could be checked in between.
    f.Frame({AdResult(outcome.result)});
    EXPECT_EQ(f.gm().Coins(), coins + outcome.coinsGained);
    EXPECT_TRUE(f.gm().timing) << "the try timer runs again whatever the result";
    const auto stored = f.ReadProgress();
    ASSERT_TRUE(stored);
    // The test asks for no save, so handling the result must itself leave the right amount in the
    // progress file, also when nothing was gained.
    EXPECT_EQ(stored->coins, coins + outcome.coinsGained);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedResultTest,
                         ::testing::Values(VideoOutcome{ShowResult::Finished, 3},
                                           VideoOutcome{ShowResult::Skipped, 0},
                                           VideoOutcome{ShowResult::Failed, 0}),
                         [](const auto& tested) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores, and it must differ for each
                             // case.
                             return std::string(ShowResultName(tested.param.result));
                         });

TEST(RewardedAdsButtonTest, AVideoAtNoCoinsPaysAndLetsTheBirdGoOnOnceTheMenuCloses) {
    GameFixture f(Levels(1), WithCoins(0));
    StartBroke(f);
    ASSERT_TRUE(f.um().MenuShowing(UiManager::kOutOfCoinsMenu));
    ASSERT_TRUE(f.um().hand->activeInHierarchy());

    f.Frame({ShowVideo()});
    f.Frame({AdResult(ShowResult::Finished)});
    EXPECT_EQ(f.gm().Coins(), 3);
    // The label must show the new amount in the same frame that pays: 0 + 3 gives "3".
    EXPECT_EQ(f.gm().coinTMP->text(), "3");
    EXPECT_FALSE(f.um().hand->activeInHierarchy());
    EXPECT_TRUE(f.um().MenuShowing(UiManager::kOutOfCoinsMenu)) << "the menu waits for the player";
    const auto stored = f.ReadProgress();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 3);

    f.um().ShowMenu(UiManager::kOutOfCoinsMenu);  // the player closes it
    // Closing the menu is what lets play go on; the hop below then shows that the bird really
    // moves.
    ASSERT_TRUE(f.gm().playing);
    const float startX = f.gm().player->localPosition().x;
    f.Hop(Action::Right);
    EXPECT_NE(f.gm().player->localPosition().x, startX);
}

TEST(RewardedAdsButtonTest, AButtonThatIsGoneHearsNothingMore) {
    GameFixture f(Levels(1));
    f.StartPlay();
    const std::size_t listeners = f.platform().ads().listenerCount();
    VideoButton(f).gameObject().Destroy();
    // The listener count is read after a frame, once the destroyed object has had the chance to
    // drop out; exactly one listener must be gone.
    f.Frame();
    EXPECT_EQ(f.platform().ads().listenerCount(), listeners - 1);
    const int coins = f.gm().Coins();
    // A finished video would pay three coins through the button, so an unchanged amount shows that
    // nothing else pays for it.
    f.Frame({AdResult(ShowResult::Finished)});
    EXPECT_EQ(f.gm().Coins(), coins);
}

}  // namespace
}  // namespace nw::test
