#include "ui/RewardedAdsButton.h"

#include "flow/GameManager.h"
#include "platform/core/AdService.h"
#include "platform/core/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "ui/UiManager.h"

namespace nw {

namespace {
// What a video watched to its end is worth.
constexpr int kCoinsForAVideo = 3;
}  // namespace

RewardedAdsButton::~RewardedAdsButton() {
    // The service outlives the scene, so the pointer kept at registration is still good here,
    // while the scene itself may already be half torn down.
    if (ads_) {
        ads_->RemoveListener(this);
    }
}

void RewardedAdsButton::Awake() {
    gameId = settings::kAdGameId;
    myPlacementId = settings::kRewardedPlacement;
}

void RewardedAdsButton::Start() {
    gm = scene().FindComponent<GameManager>(true);
    myButton = GetComponent<Button>();
    ads_ = services().ads;
    if (!ads_) {
        return;  // a scene run without an ad service: the button never becomes usable
    }
    if (myButton) {
        myButton->SetInteractable(ads_->IsReady(myPlacementId));
        myButton->AddListener([this] { ShowRewardedVideo(); });
    }
    ads_->AddListener(this, lifetime());
    ads_->Initialize(gameId, false);
}

void RewardedAdsButton::ShowRewardedVideo() {
    if (gm) {
        gm->PauseTimer();  // the try timer waits while the video plays
    }
    if (ads_) {
        ads_->Show(myPlacementId);
    }
}

void RewardedAdsButton::OnAdReady(std::string_view placementId) {
    if (placementId == myPlacementId && myButton) {
        myButton->SetInteractable(true);
    }
}

void RewardedAdsButton::OnAdError(std::string_view /*message*/) {}

void RewardedAdsButton::OnAdStarted(std::string_view /*placementId*/) {}

void RewardedAdsButton::OnAdFinished(std::string_view /*placementId*/, ShowResult result) {
    if (!gm) {
        return;
    }
    switch (result) {
        case ShowResult::Finished:
            gm->SetCoins(gm->Coins() + kCoinsForAVideo);
            gm->RunTimer();
            if (const UiManager* um = gm->GetComponent<UiManager>(); um && um->hand) {
                um->hand->SetActive(false);
            }
            break;
        case ShowResult::Skipped:
        case ShowResult::Failed:
            gm->RunTimer();
            break;
    }
}

}  // namespace nw
