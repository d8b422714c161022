#pragma once
// A reference to a scene object or component that reads as none once the object is gone.
// Objects can be destroyed while others still hold them (the old board's tiles, a felled log's
// components); a Ref never dangles: it reads as null from the moment the object is removed at
// the end of the frame in which it was destroyed.

#include <cassert>
#include <memory>

namespace nw {

// Shared by an object and everything that refers to it; the object drops its owner when it dies.
struct Lifetime {};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::weak_ptr<const Lifetime> life) : target_(target), life_(std::move(life)) {}

    // Any component or object can be referred to directly.
    Ref(T& target) : Ref(&target, target.lifetime()) {}
    Ref(T* target) : Ref(target ? Ref(*target) : Ref()) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.target_), life_(other.life_) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* target = get();
        assert(target && "dereferencing a reference to a destroyed object");
        return target;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    void reset() {
        target_ = nullptr;
        life_.reset();
    }

  private:
    template <class U>
    friend class Ref;

    T* target_ = nullptr;
    std::weak_ptr<const Lifetime> life_;
};

}  // namespace nw
