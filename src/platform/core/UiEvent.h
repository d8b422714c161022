#pragma once
// The action list of a UI control's event (a click, a value change). Listeners run in the
// order they were added. A listener may add listeners or clear the list while the event runs;
// such changes count from the next time the event fires.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace nw {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> running = listeners_;
        for (const Listener& listener : running) {
            if (listener) {
                listener(args...);
            }
        }
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace nw
