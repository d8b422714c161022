#pragma once
// The desktop build's cloud SDK: it has nothing to depend on, so every check reports
// Available, from a worker thread as a real SDK would (in a browser page without threads, at
// once on the calling thread). The destructor waits for the workers.

#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/CloudSdk.h"

namespace nw {

class LocalCloudSdk : public CloudSdk {
  public:
    LocalCloudSdk() = default;
    LocalCloudSdk(const LocalCloudSdk&) = delete;
    LocalCloudSdk& operator=(const LocalCloudSdk&) = delete;
    ~LocalCloudSdk() override;

    void CheckDependenciesAsync(Completion done) override;

  private:
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

}  // namespace nw
