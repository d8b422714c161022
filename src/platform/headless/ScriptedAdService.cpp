/*
 * Keeps a set of ready placements that Show checks to choose between a start and an error
 * notification; Show neither takes the placement out of the set nor finishes it, so the end has to
 * come from Report.
 */
#include "platform/headless/ScriptedAdService.h"

namespace nw {

ScriptedAdService::ScriptedAdService() {
    ready_.emplace(settings::kRewardedPlacement);
}

void ScriptedAdService::Initialize(std::string_view gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    ++initializeCount_;
}

bool ScriptedAdService::IsReady(std::string_view placementId) const {
    return ready_.find(placementId) != ready_.end();
}

void ScriptedAdService::Show(std::string_view placementId) {
    // Recorded before any notification, so a listener that reads shows() already finds this
    // request.
    shows_.emplace_back(placementId);
    if (IsReady(placementId)) {
        NotifyStarted(placementId);
    } else {
        NotifyError("placement '" + std::string(placementId) + "' is not ready");
    }
}

void ScriptedAdService::Report(ShowResult result, std::string_view placementId) {
    NotifyFinished(placementId, result);
}

void ScriptedAdService::SetReady(std::string_view placementId, bool ready) {
    if (ready) {
        ready_.emplace(placementId);
    } else if (auto found = ready_.find(placementId); found != ready_.end()) {
        ready_.erase(found);
    }
}

}  // namespace nw
