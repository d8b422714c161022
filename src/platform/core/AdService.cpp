#include "platform/core/AdService.h"

#include <algorithm>
#include <cassert>

namespace nw {

void AdService::AddListener(AdListener* listener, std::weak_ptr<const Lifetime> lifetime) {
    assert(listener);
    DropDeadListeners();
    const bool known = std::any_of(listeners_.begin(), listeners_.end(),
                                   [&](const Entry& entry) { return entry.listener == listener; });
    if (!known) {
        // Guarded means "a lifetime was given", even one already over: an empty weak_ptr is
        // the only one equivalent to a default-made one.
        const std::weak_ptr<const Lifetime> none;
        const bool guarded = lifetime.owner_before(none) || none.owner_before(lifetime);
        listeners_.push_back({listener, std::move(lifetime), guarded});
    }
}

void AdService::RemoveListener(AdListener* listener) {
    std::erase_if(listeners_, [&](const Entry& entry) { return entry.listener == listener; });
}

std::size_t AdService::listenerCount() const {
    return static_cast<std::size_t>(std::count_if(
        listeners_.begin(), listeners_.end(),
        [](const Entry& entry) { return !entry.guarded || !entry.lifetime.expired(); }));
}

void AdService::DropDeadListeners() {
    std::erase_if(listeners_,
                  [](const Entry& entry) { return entry.guarded && entry.lifetime.expired(); });
}

// A callback may add or remove listeners (a button that goes away when coins arrive), so the
// list is copied first, and each listener is looked up again before it is called.
template <class Call>
void AdService::NotifyAll(const Call& call) {
    DropDeadListeners();
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
        const bool stillListed =
            std::any_of(listeners_.begin(), listeners_.end(),
                        [&](const Entry& live) { return live.listener == entry.listener; });
        if (stillListed && !(entry.guarded && entry.lifetime.expired())) {
            call(*entry.listener);
        }
    }
}

void AdService::NotifyReady(std::string_view placementId) {
    NotifyAll([&](AdListener& listener) { listener.OnAdReady(placementId); });
}

void AdService::NotifyError(std::string_view message) {
    NotifyAll([&](AdListener& listener) { listener.OnAdError(message); });
}

void AdService::NotifyStarted(std::string_view placementId) {
    NotifyAll([&](AdListener& listener) { listener.OnAdStarted(placementId); });
}

void AdService::NotifyFinished(std::string_view placementId, ShowResult result) {
    NotifyAll([&](AdListener& listener) { listener.OnAdFinished(placementId, result); });
}

}  // namespace nw
