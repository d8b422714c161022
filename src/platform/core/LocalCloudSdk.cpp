#include "platform/core/LocalCloudSdk.h"

namespace nw {

LocalCloudSdk::~LocalCloudSdk() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void LocalCloudSdk::CheckDependenciesAsync(Completion done) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser page without threads: the check completes on the calling thread.
    if (done) {
        done(DependencyStatus::Available);
    }
#else
    std::lock_guard lock(mutex_);
    workers_.emplace_back([done = std::move(done)] {
        if (done) {
            done(DependencyStatus::Available);
        }
    });
#endif
}

}  // namespace nw
