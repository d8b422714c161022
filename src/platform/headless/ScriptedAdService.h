#pragma once
// The headless ad service. Placements are ready from start-up (by default the game's rewarded
// placement) and it says nothing of its own accord: Show records the request and reports the
// start, and the end comes only when the script reports a result.

#include <set>
#include <string>
#include <vector>

#include "platform/core/AdService.h"
#include "platform/core/Settings.h"

namespace nw {

class ScriptedAdService : public AdService {
  public:
    ScriptedAdService();

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placementId) const override;
    // A ready placement: recorded, then OnAdStarted. Any other: recorded, then OnAdError.
    void Show(std::string_view placementId) override;

    // The video of `placementId` ended with `result`: OnAdFinished to every listener.
    void Report(ShowResult result, std::string_view placementId = settings::kRewardedPlacement);
    void SetReady(std::string_view placementId, bool ready);

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    int initializeCount() const { return initializeCount_; }
    // Placements the game asked to show, in order.
    const std::vector<std::string>& shows() const { return shows_; }

  private:
    std::set<std::string, std::less<>> ready_;
    std::string gameId_;
    bool testMode_ = false;
    int initializeCount_ = 0;
    std::vector<std::string> shows_;
};

}  // namespace nw
