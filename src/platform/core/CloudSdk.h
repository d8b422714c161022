#pragma once
// The cloud-services SDK. The game only runs its dependency check, once, at start-up.

#include <functional>

#include "platform/core/DependencyStatus.h"

namespace nw {

class CloudSdk {
  public:
    using Completion = std::function<void(DependencyStatus)>;

    virtual ~CloudSdk() = default;

    // Starts the check; `done` runs once when it ends, possibly on another thread, so it must
    // touch nothing but thread-safe services (the log).
    virtual void CheckDependenciesAsync(Completion done) = 0;
};

}  // namespace nw
