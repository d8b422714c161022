#pragma once
// The headless cloud SDK: the check completes at once, on the calling thread, with the status
// it was given (Available unless a test says otherwise).

#include "platform/core/CloudSdk.h"

namespace nw {

class ScriptedCloudSdk : public CloudSdk {
  public:
    explicit ScriptedCloudSdk(DependencyStatus status = DependencyStatus::Available)
        : status_(status) {}

    void SetStatus(DependencyStatus status) { status_ = status; }
    int checks() const { return checks_; }

    void CheckDependenciesAsync(Completion done) override {
        ++checks_;
        if (done) {
            done(status_);
        }
    }

  private:
    DependencyStatus status_;
    int checks_ = 0;
};

}  // namespace nw
