#pragma once
// The rewarded-video ad service: initialise it with the game's identifier, register listeners,
// ask whether a placement is ready and show it. The listener list lives here, so every service
// notifies the same way; a service calls the listeners on the main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AdListener.h"
#include "platform/core/Ref.h"

namespace nw {

class AdService {
  public:
    virtual ~AdService() = default;

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    virtual void Show(std::string_view placementId) = 0;

    // A listener on a scene object passes the object's lifetime (Component::lifetime()): once
    // the object is gone the listener is dropped, never called. Adding one twice adds it once.
    void AddListener(AdListener* listener, std::weak_ptr<const Lifetime> lifetime = {});
    void RemoveListener(AdListener* listener);
    std::size_t listenerCount() const;

  protected:
    void NotifyReady(std::string_view placementId);
    void NotifyError(std::string_view message);
    void NotifyStarted(std::string_view placementId);
    void NotifyFinished(std::string_view placementId, ShowResult result);

  private:
    struct Entry {
        AdListener* listener;
        std::weak_ptr<const Lifetime> lifetime;
        bool guarded;  // a lifetime was given: the listener dies with it
    };

    template <class Call>
    void NotifyAll(const Call& call);
    void DropDeadListeners();

    std::vector<Entry> listeners_;
};

}  // namespace nw
