#pragma once
// The rewarded-video button: shows a video when one is ready and gives 3 coins when it was
// watched to its end.

#include <string>
#include <string_view>

#include "platform/core/AdListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class AdService;
class Button;
class GameManager;

class RewardedAdsButton : public Component, public AdListener {
  public:
    RewardedAdsButton() = default;
    RewardedAdsButton(const RewardedAdsButton& other) : Component(other), AdListener() {}
    ~RewardedAdsButton() override;
    RewardedAdsButton& operator=(const RewardedAdsButton&) = delete;

    std::string gameId;
    Ref<Button> myButton;
    std::string myPlacementId;
    Ref<GameManager> gm;

    void ShowRewardedVideo();

    void OnAdReady(std::string_view placementId) override;
    void OnAdError(std::string_view message) override;
    void OnAdStarted(std::string_view placementId) override;
    void OnAdFinished(std::string_view placementId, ShowResult result) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    // Kept from registration: the service outlives the scene, so the destructor can reach it
    // without going through a scene that may be torn down already.
    AdService* ads_ = nullptr;
};

}  // namespace nw
