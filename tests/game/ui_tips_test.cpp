// First-time tips through the real game: each shows the first time its moment comes, one at a
// time and never over the level's card, not the second time, not after the game is started
// again on the same data folder, and again after an erase of progress.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "game/BoardKit.h"
#include "platform/core/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/UiLayout.h"
#include "ui/HudTips.h"

namespace nw::test {
namespace {

// Start, one grass tile, two rocks (a seed bag on the second), the nest; the egg lies aside,
// so the level is never won here.
LevelData TipsLevel() {
    return BoardLevel({{5, "~ ~ ~ ~ = ~ ~ ~ ~ ~"}, {4, "~ ~ S \" = = N ~ ~ ~"}},
                      "egg x=4 y=5\nitem itemID=seeds x=5 y=4");
}

class TipWatch {
  public:
    explicit TipWatch(GameFixture& f) : f_(f) {}

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            f_.Frame();
            Note();
        }
    }
    void Hop(Action direction) {
        f_.Hop(direction);
        Note();
    }
    const std::vector<std::string>& shown() const { return shown_; }

  private:
    void Note() {
        const std::string showing(f_.scene().tips().Showing());
        if (showing.empty()) {
            return;
        }
        // Only the tip that shows has its note on screen.
        for (std::size_t i = 0; i < HudTips::kTips.size(); ++i) {
            EXPECT_EQ(f_.scene().tips().shows[i]->activeInHierarchy(),
                      HudTips::kTips[i].name == showing);
        }
        EXPECT_FALSE(showing != "medals" && f_.scene().levelCard().activeInHierarchy())
            << showing << " shows over the level's card";
        if (shown_.empty() || shown_.back() != showing) {
            shown_.push_back(showing);
        }
    }

    GameFixture& f_;
    std::vector<std::string> shown_;
};

// Level select opened, a try begun, a grass visit, a seed earned, a coin spent; the tips that
// showed, in order.
std::vector<std::string> ComeToEveryMoment(GameFixture& f) {
    TipWatch watch(f);
    f.Call("ShowMenu", {"3"});
    watch.Run(1.0f);
    f.Call("CloseMenus", {"false"});
    if (f.gm().inGame) {
        f.Press(Action::A);
        watch.Run(1.5f);
    } else {
        f.StartPlay();
    }
    for (int x = 3; x <= 5; ++x) {
        watch.Hop(Action::Right);
        EXPECT_EQ(f.pc().x, x) << "a tip held the bird up";
        watch.Run(1.0f);
    }
    f.Press(Action::A);
    watch.Run(HudTips::kShowSeconds + 2.0f);
    EXPECT_TRUE(f.scene().tips().Showing().empty()) << "a tip stays";
    return watch.shown();
}

std::vector<std::string> EveryTip() {
    std::vector<std::string> names;
    for (const HudTips::Tip& tip : HudTips::kTips) {
        names.emplace_back(tip.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Tips, EachShowsOnceAcrossRunsAndAgainAfterAnErase) {
    PlayerData record;
    record.coins = 20;
    GameFixture f({TipsLevel()}, {.progress = record});
    f.Boot();
    EXPECT_EQ(Sorted(ComeToEveryMoment(f)), EveryTip());
    EXPECT_EQ(ComeToEveryMoment(f), std::vector<std::string>{}) << "the second time";
    const auto savedWithTips = f.ReadProgress();
    ASSERT_TRUE(savedWithTips) << "the progress file still reads";

    f.Restart();
    f.Boot();
    EXPECT_EQ(ComeToEveryMoment(f), std::vector<std::string>{}) << "after a restart";

    f.Call("ShowMenu", {"2"});
    f.Call("StartEraseTimer");
    f.Seconds(7.0f);
    ASSERT_FALSE(f.gm().inGame) << "the erase went back to the title";
    EXPECT_EQ(Sorted(ComeToEveryMoment(f)), EveryTip()) << "after an erase";
}

// The window pixels a laid-out object covers, as low and high corners.
std::pair<glm::vec2, glm::vec2> WindowBox(const UiPlacement& placed) {
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (const glm::vec2 corner : placed.Corners()) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high};
}

// With the catalogue full, the medals' tip leaves every level button and the back button
// clear, in landscape and portrait windows alike.
TEST(Tips, TheMedalsTipCoversNoButtonOfLevelSelect) {
    GameFixture f(std::vector<LevelData>(64, TipsLevel()));
    f.Boot();
    f.Call("ShowMenu", {"3"});
    f.Frames(30);
    ASSERT_EQ(f.scene().tips().Showing(), "medals");
    std::size_t medals = 0;
    while (HudTips::kTips[medals].name != "medals") {
        ++medals;
    }
    const GameObject& panel = *f.gm().levelButtonHandle;
    for (const glm::ivec2 size :
         {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(720, 1280),
          glm::ivec2(390, 844), glm::ivec2(800, 1000), glm::ivec2(333, 777)}) {
        UiLayout layout;
        layout.Build(f.game().scene(), size.x, size.y);
        const UiPlacement* tip = layout.Find(f.scene().tips().shows[medals]->child(0));
        ASSERT_NE(tip, nullptr) << size.x << "x" << size.y;
        const auto [tipLow, tipHigh] = WindowBox(*tip);
        int buttons = 0;
        for (std::size_t i = 0; i < panel.childCount(); ++i) {
            const GameObject& child = panel.child(i);
            const UiPlacement* placed = layout.Find(child);
            if (!placed || !child.GetComponent<Button>()) {
                continue;
            }
            ++buttons;
            const auto [low, high] = WindowBox(*placed);
            EXPECT_FALSE(low.x < tipHigh.x && tipLow.x < high.x && low.y < tipHigh.y &&
                         tipLow.y < high.y)
                << size.x << "x" << size.y << ": the tip covers " << child.name();
        }
        EXPECT_EQ(buttons, 65) << size.x << "x" << size.y << ": 64 levels and the back button";
    }
}

}  // namespace
}  // namespace nw::test
