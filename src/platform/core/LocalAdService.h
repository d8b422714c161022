#pragma once
// The desktop's rewarded-video provider. No ad network can be reached from a desktop build, and
// a player at 0 coins has no other way on, so videos come from the game itself: the provider
// becomes ready a moment after it is initialised, and showing a placement plays a short video
// through a presenter (an in-game screen with a countdown and a skip button). Watched to the
// end it reports finished; skipped, skipped; shown while not ready, failed.
//
// The backend ticks it once a frame with real time. A phone build swaps in an ad network
// behind the same AdService interface.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/AdService.h"

namespace nw {

class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    // A video starts; `seconds` is its whole length.
    virtual void BeginVideo(float seconds) = 0;
    // Time left, each frame while it plays.
    virtual void VideoProgress(float secondsLeft) = 0;
    virtual void EndVideo() = 0;
};

class LocalAdService : public AdService {
  public:
    struct Options {
        float loadSeconds = 1.5f;    // from Initialize to ready
        float videoSeconds = 10.0f;  // the feature's length
        std::string placement = "rewardedVideo";
    };

    LocalAdService();
    explicit LocalAdService(Options options);

    void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId) override;

    // Advances loading and the video by real time; call once a frame.
    void Tick(float realSeconds);
    // The player's skip button.
    void Skip();

    bool showing() const { return state_ == State::Showing; }
    const std::string& gameId() const { return gameId_; }

  private:
    enum class State { Idle, Loading, Ready, Showing };

    void Finish(ShowResult result);

    Options options_;
    State state_ = State::Idle;
    float clock_ = 0.0f;  // seconds into loading or into the video
    std::string gameId_;
    AdPresenter* presenter_ = nullptr;
};

}  // namespace nw
