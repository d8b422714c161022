#include "ui/HudTips.h"

#include <algorithm>

#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/Services.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Time.h"
#include "platform/core/UiRect.h"
#include "player/PlayerController.h"
#include "ui/LevelSelectLayout.h"
#include "ui/UiManager.h"

namespace nw {

// The counters run down the top-left corner (coins, seeds, grass share) in rows of 56; a tip
// starts just right of its counter's value. The timer's tip hangs under the egg strip. The
// medals' tip lies over level select's title, from the middle as the panel is placed, so no
// window shape puts it over a level button: the grid fills the panel down to its back button.
const std::array<HudTips::Tip, HudTips::kTipCount> HudTips::kTips = {{
    {"timer",
     "30 seconds a try. The needle marks your best perfect time",
     Moment::FirstTry,
     UiRect::kTop,
     {0.0f, -200.0f},
     780.0f},
    {"coins",
     "A try that is not won costs a coin",
     Moment::CoinSpent,
     UiRect::kTopLeft,
     {370.0f, -40.0f},
     440.0f},
    {"seeds",
     "Seeds pay for a dash over one water tile, a boulder push, a log fall",
     Moment::SeedEarned,
     UiRect::kTopLeft,
     {600.0f, -96.0f},
     900.0f},
    {"grass",
     "Visit every grass tile for a perfect win",
     Moment::GrassVisited,
     UiRect::kTopLeft,
     {430.0f, -152.0f},
     560.0f},
    {"medals", "Bronze: won. Silver: over 75% of the grass. Gold: all. +: a perfect win",
     Moment::LevelSelectOpened, UiRect::kCentre, level_select::kTitlePosition, 940.0f},
}};

std::string_view HudTips::Showing() const {
    return shown_ < 0 ? std::string_view() : kTips[static_cast<std::size_t>(shown_)].name;
}

void HudTips::Update() {
    if (!gm || !pc || !um || !ed || !services().persistent) {
        return;
    }
    for (std::size_t i = 0; i < kTips.size(); ++i) {
        if (Came(kTips[i].moment) && !ed->seenTips.Seen(services(), kTips[i].name)) {
            pending_[i] = true;
        }
    }
    lastCoins_ = gm->Coins();
    if (shown_ >= 0) {
        UpdateShown();
        return;
    }
    for (std::size_t i = 0; i < kTips.size(); ++i) {
        // An erase may have come since the moment: a seen tip stays pending no longer.
        if (pending_[i] && ed->seenTips.Seen(services(), kTips[i].name)) {
            pending_[i] = false;
        }
        if (pending_[i] && PlaceFree(kTips[i].moment)) {
            Show(i);
            return;
        }
    }
}

bool HudTips::Came(Moment moment) {
    const bool inPlay = gm->inGame && !gm->menuOpen;
    switch (moment) {
        case Moment::FirstTry:
            return inPlay && gm->timing;
        case Moment::CoinSpent:
            return gm->inGame && lastCoins_ >= 0 && gm->Coins() < lastCoins_;
        case Moment::SeedEarned:
            return inPlay && gm->levelData.hasSeeds && pc->seeds > 0;
        case Moment::GrassVisited:
            return inPlay && gm->bonusSeeds > 0 && gm->percent > 0.0f;
        case Moment::LevelSelectOpened:
            return um->MenuShowing(UiManager::kLevelSelectMenu);
    }
    return false;
}

// Play tips wait for the level's card to go and for no menu to show; the medals' tip needs
// level select on screen.
bool HudTips::PlaceFree(Moment moment) const {
    if (moment == Moment::LevelSelectOpened) {
        return um->MenuShowing(UiManager::kLevelSelectMenu);
    }
    const bool cardShows = levelCard && levelCard->activeInHierarchy();
    return gm->inGame && !gm->menuOpen && !cardShows;
}

void HudTips::Show(std::size_t tip) {
    pending_[tip] = false;
    ed->seenTips.MarkSeen(services(), kTips[tip].name);
    shown_ = static_cast<int>(tip);
    age_ = 0.0f;
    shownAtTile_ = {pc->x, pc->y};
    if (panelAlpha_ < 0.0f) {
        panelAlpha_ = panels[tip]->color().a;
    }
    SetAlpha(tip, 1.0f);
    shows[tip]->SetActive(true);
}

// A tip fades after its time or once the bird has hopped on; it goes at once when its place
// is taken (a menu over play, level select closed).
void HudTips::UpdateShown() {
    const auto tip = static_cast<std::size_t>(shown_);
    const Moment moment = kTips[tip].moment;
    const bool movedOn =
        moment != Moment::LevelSelectOpened && glm::ivec2(pc->x, pc->y) != shownAtTile_;
    if (!PlaceFree(moment)) {
        age_ = kShowSeconds + kFadeSeconds;
    } else if (movedOn) {
        age_ = std::max(age_, kShowSeconds);
    }
    age_ += time().unscaledDeltaTime;
    if (age_ >= kShowSeconds + kFadeSeconds) {
        shows[tip]->SetActive(false);
        shown_ = -1;
        return;
    }
    SetAlpha(tip, std::clamp((kShowSeconds + kFadeSeconds - age_) / kFadeSeconds, 0.0f, 1.0f));
}

void HudTips::SetAlpha(std::size_t tip, float alpha) {
    Color back = panels[tip]->color();
    back.a = panelAlpha_ * alpha;
    panels[tip]->SetColor(back);
    Color32 face = labels[tip]->faceColor();
    face.a = static_cast<std::uint8_t>(255.0f * alpha);
    labels[tip]->SetFaceColor(face);
}

}  // namespace nw
