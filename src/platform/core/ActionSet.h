#pragma once
// A set of input actions, e.g. the actions pressed in one frame.

#include <bitset>
#include <initializer_list>

#include "platform/core/Action.h"

namespace nw {

class ActionSet {
  public:
    ActionSet() = default;
    ActionSet(std::initializer_list<Action> actions) {
        for (Action action : actions) {
            Add(action);
        }
    }

    void Add(Action action) { bits_.set(Index(action)); }
    void Remove(Action action) { bits_.reset(Index(action)); }
    void Clear() { bits_.reset(); }
    bool Contains(Action action) const { return bits_.test(Index(action)); }
    bool empty() const { return bits_.none(); }
    std::size_t size() const { return bits_.count(); }

    ActionSet& operator|=(const ActionSet& other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend ActionSet operator|(ActionSet a, const ActionSet& b) { return a |= b; }
    // The actions of this set that `other` lacks (what a new hold presses).
    ActionSet Without(const ActionSet& other) const {
        ActionSet rest;
        rest.bits_ = bits_ & ~other.bits_;
        return rest;
    }
    bool operator==(const ActionSet&) const = default;

  private:
    static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }

    std::bitset<kActionCount> bits_;
};

}  // namespace nw
