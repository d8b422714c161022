#pragma once
// Timed routines: C++20 coroutines that wait for game time, real time, the next frame or the end
// of the frame. A routine is started by a component (Component::StartRoutine), runs at once up to
// its first wait before the starter goes on, and belongs to that component: it ends when the
// component's object is destroyed or deactivated, or when it is stopped through its handle.
//
//   Routine GameManager::ShortPause() {
//       ed->readyForInput = false;
//       co_await WaitForSeconds{0.5f};
//       ed->readyForInput = true;
//   }
//
// Only the waits below can be awaited inside a routine; anything else does not compile.

#include <cstdint>
#include <utility>
#include "platform/core/Coroutine.h"

namespace nw {

class Scheduler;

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame };

// Seconds of scaled game time: the speed setting stretches or shrinks it.
struct WaitForSeconds {
    float seconds;
};
// Seconds of real time, whatever the speed setting.
struct WaitForSecondsRealtime {
    float seconds;
};
// Resume in the next frame, after that frame's updates.
struct NextFrame {};
// Resume after this frame has been drawn.
struct WaitForEndOfFrame {};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine is waiting for; read by the scheduler.
    struct Wait {
        WaitKind kind = WaitKind::NextFrame;
        float seconds = 0.0f;
    };

    template <WaitKind K>
    struct Awaiter {
        float seconds = 0.0f;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle) const noexcept {
            handle.promise().wait = Wait{K, seconds};
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Awaiter<WaitKind::ScaledSeconds> await_transform(const WaitForSeconds& w) const noexcept {
            return {w.seconds};
        }
        Awaiter<WaitKind::RealSeconds> await_transform(
            const WaitForSecondsRealtime& w) const noexcept {
            return {w.seconds};
        }
        Awaiter<WaitKind::NextFrame> await_transform(NextFrame) const noexcept { return {}; }
        Awaiter<WaitKind::EndOfFrame> await_transform(WaitForEndOfFrame) const noexcept {
            return {};
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();  // made but never started
        }
    }

  private:
    friend class Scheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// The handle of a started routine. Holds no resources: a handle to a routine that has ended
// is simply not running. Fields that keep one end in Co (timerCo, deathCo, ...).
class Co {
  public:
    Co() = default;
    bool Running() const;
    // Stops the routine: it never resumes. A routine that stops itself runs on to its next wait.
    void Stop();
    explicit operator bool() const { return Running(); }

  private:
    friend class Scheduler;
    Co(Scheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    Scheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace nw
