#pragma once
// What the rewarded-video ad service tells the game. These four callbacks are the only virtual
// operations the game itself implements (the rewarded-video button answers them). They arrive
// on the main thread, like any UI event.

#include <string_view>

#include "platform/core/ShowResult.h"

namespace nw {

class AdListener {
  public:
    virtual ~AdListener() = default;

    virtual void OnAdReady(std::string_view placementId) = 0;
    virtual void OnAdError(std::string_view message) = 0;
    virtual void OnAdStarted(std::string_view placementId) = 0;
    virtual void OnAdFinished(std::string_view placementId, ShowResult result) = 0;

  protected:
    AdListener() = default;
    AdListener(const AdListener&) = default;
    AdListener& operator=(const AdListener&) = default;
};

}  // namespace nw
