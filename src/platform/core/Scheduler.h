#pragma once
// Runs the scene's timed routines and delayed calls. The scene drives it at fixed points of the
// frame: ResumeDue() and RunDueCalls() after the updates, ResumeEndOfFrame() after drawing.
//
// Order guarantees the game relies on:
// - Start() runs the routine up to its first wait before it returns.
// - A wait begun in frame F resumes in frame F+1 at the earliest, so a routine never resumes
//   twice in one frame and a zero-second wait is one frame.
// - Due waits resume in time order (ties: in the order the routines were started); a long frame
//   resumes every wait that fell inside it.
// - A stopped routine never resumes. One stopped from inside itself runs on to its next wait,
//   and its frame is freed only then, never while it runs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace nw {

class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // owner identifies who the routine belongs to (a component), for StopAllOwnedBy.
    Co Start(Routine routine, const void* owner);
    bool Running(std::uint64_t id) const;
    void Stop(std::uint64_t id);
    void StopAllOwnedBy(const void* owner);

    // Calls fn once after `seconds` of scaled game time. name lets the owner cancel it.
    void Invoke(const void* owner, std::string name, std::function<void()> fn, float seconds);
    void CancelInvoke(const void* owner, std::string_view name);
    void CancelAllInvokes(const void* owner);
    bool IsInvoking(const void* owner, std::string_view name) const;

    void ResumeDue();
    void RunDueCalls();
    void ResumeEndOfFrame();

    std::size_t RoutineCount() const { return tasks_.size(); }

  private:
    struct Task {
        Routine::Handle handle;
        const void* owner = nullptr;
        std::int64_t parkedFrame = 0;
        double resumeAt = 0.0;  // in the clock the wait counts (scaled or real)
        bool stopped = false;
        bool running = false;
    };
    struct Call {
        const void* owner = nullptr;
        std::string name;
        std::function<void()> fn;
        double dueAt = 0.0;
        std::int64_t scheduledFrame = 0;
        std::uint64_t order = 0;
    };

    bool IsDue(const Task& task) const;
    // Resumes one task and afterwards frees it if it finished or was stopped meanwhile.
    void Resume(std::uint64_t id);
    void Park(Task& task);
    void Free(std::map<std::uint64_t, std::unique_ptr<Task>>::iterator it);

    const Time& time_;
    std::map<std::uint64_t, std::unique_ptr<Task>> tasks_;  // by start order
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextCallOrder_ = 1;
};

}  // namespace nw
