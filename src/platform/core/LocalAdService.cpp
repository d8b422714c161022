/*
 * Simulates a rewarded-video provider as a small state machine: Initialize starts loading, Tick
 * moves it to ready, Show starts the video, and Tick or Skip ends it through Finish, which makes
 * it ready again. One clock serves both loading and playing, so it is reset at each start.
 */
#include "platform/core/LocalAdService.h"

#include <algorithm>
#include <cmath>

namespace nw {

LocalAdService::LocalAdService() : LocalAdService(Options{}) {}

LocalAdService::LocalAdService(Options options) : options_(std::move(options)) {}

void LocalAdService::Initialize(std::string_view gameId, bool /*testMode*/) {
    gameId_ = gameId;
    // A repeated call replaces the game id but does not restart loading or disturb a video.
    if (state_ == State::Idle) {
        state_ = State::Loading;
        clock_ = 0.0f;
    }
}

bool LocalAdService::IsReady(std::string_view placementId) const {
    return state_ == State::Ready && placementId == options_.placement;
}

void LocalAdService::Show(std::string_view placementId) {
    if (!IsReady(placementId)) {
        // Asked too early, twice at once, or for a placement we do not have.
        NotifyError("the video for " + std::string(placementId) + " is not ready");
        NotifyFinished(placementId, ShowResult::Failed);
        return;
    }
    state_ = State::Showing;
    clock_ = 0.0f;
    NotifyStarted(placementId);
    if (presenter_) {
        presenter_->BeginVideo(options_.videoSeconds);
    }
}

void LocalAdService::Tick(float realSeconds) {
    // Written as a negated comparison so that NaN is refused too; it would otherwise stick in the
    // clock.
    if (!(realSeconds > 0.0f) || !std::isfinite(realSeconds)) {
        return;
    }
    switch (state_) {
        case State::Loading:
            clock_ += realSeconds;
            if (clock_ >= options_.loadSeconds) {
                state_ = State::Ready;
                NotifyReady(options_.placement);
            }
            break;
        case State::Showing:
            clock_ += realSeconds;
            if (presenter_) {
                // The last frame may overshoot: with a 10 second video and the clock at 10.2, the
                // presenter is told 0 left, not -0.2.
                presenter_->VideoProgress(std::max(0.0f, options_.videoSeconds - clock_));
            }
            if (clock_ >= options_.videoSeconds) {
                Finish(ShowResult::Finished);
            }
            break;
        case State::Idle:
        case State::Ready:
            break;
    }
}

void LocalAdService::Skip() {
    if (state_ == State::Showing) {
        Finish(ShowResult::Skipped);
    }
}

void LocalAdService::Finish(ShowResult result) {
    // The next video is at hand at once: it is made by the game, not fetched.
    state_ = State::Ready;
    clock_ = 0.0f;
    if (presenter_) {
        presenter_->EndVideo();
    }
    NotifyFinished(options_.placement, result);
    NotifyReady(options_.placement);
}

}  // namespace nw
