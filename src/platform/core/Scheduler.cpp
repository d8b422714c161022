/*
 * Runs coroutine routines and delayed calls against the shared clock. Start stores a task and
 * passes it to Resume, which runs it to its next wait and then either parks it with a frame number
 * and due time or frees it. ResumeDue and ResumeEndOfFrame collect ids first and look each one up
 * again before resuming, because a resumed routine may start, stop or free others. The clock must
 * move on between frames, since parked tasks are held back by comparing their frame with the
 * current one.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace nw {

namespace {
// Sums of many small float frame times drift by far less than this; it keeps a 0.5 s wait at
// 60 frames a second from slipping a frame because 30 x (1/60) summed to 0.49999999.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    // The game does not use exceptions; one escaping a routine is a programming error.
    std::abort();
}

// A handle without a scheduler counts as not running, and so does one whose task was freed, as its
// id has left the map.
bool Co::Running() const {
    return scheduler_ && scheduler_->Running(id_);
}

void Co::Stop() {
    if (scheduler_) {
        scheduler_->Stop(id_);
    }
}

Scheduler::~Scheduler() {
    for (auto& [id, task] : tasks_) {
        // Destroying a coroutine while it executes is undefined, so a routine must not bring down
        // its own scheduler.
        assert(!task->running);
        task->handle.destroy();
    }
}

Co Scheduler::Start(Routine routine, const void* owner) {
    // Ids only rise, so map order is start order and an old Co cannot match a later routine.
    const std::uint64_t id = nextId_++;
    auto task = std::make_unique<Task>();
    task->handle = routine.Release();
    task->owner = owner;
    tasks_.emplace(id, std::move(task));
    // A routine that finishes without waiting is freed in here, and the Co returned below then
    // reports that it is not running.
    Resume(id);
    return Co(this, id);
}

bool Scheduler::Running(std::uint64_t id) const {
    auto it = tasks_.find(id);
    return it != tasks_.end() && !it->second->stopped;
}

void Scheduler::Stop(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) {
        return;
    }
    // A running task is only marked: its frame is still executing, so Resume frees it once it
    // suspends.
    it->second->stopped = true;
    if (!it->second->running) {
        Free(it);
    }
}

void Scheduler::StopAllOwnedBy(const void* owner) {
    // Stop erases from tasks_, which would break a loop over the map, so the ids are gathered
    // first. Stop ignores an id that has gone meanwhile.
    std::vector<std::uint64_t> owned;
    for (const auto& [id, task] : tasks_) {
        if (task->owner == owner) {
            owned.push_back(id);
        }
    }
    for (std::uint64_t id : owned) {
        Stop(id);
    }
    CancelAllInvokes(owner);
}

void Scheduler::Invoke(const void* owner, std::string name, std::function<void()> fn,
                       float seconds) {
    // The frame is kept beside the due time: a call made in frame 5 with 0 seconds is already due
    // by time but runs in frame 6 at the earliest.
    calls_.push_back(Call{owner, std::move(name), std::move(fn), time_.time + seconds,
                          time_.frameCount, nextCallOrder_++});
}

void Scheduler::CancelInvoke(const void* owner, std::string_view name) {
    std::erase_if(calls_,
                  [&](const Call& call) { return call.owner == owner && call.name == name; });
}

void Scheduler::CancelAllInvokes(const void* owner) {
    std::erase_if(calls_, [&](const Call& call) { return call.owner == owner; });
}

bool Scheduler::IsInvoking(const void* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& call) { return call.owner == owner && call.name == name; });
}

bool Scheduler::IsDue(const Task& task) const {
    if (task.stopped || task.parkedFrame >= time_.frameCount) {
        return false;
    }
    switch (task.handle.promise().wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return time_.time + kTimeSlack >= task.resumeAt;
        case WaitKind::RealSeconds:
            return time_.unscaledTime + kTimeSlack >= task.resumeAt;
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void Scheduler::ResumeDue() {
    struct Due {
        double at;
        std::uint64_t id;
    };
    std::vector<Due> due;
    for (const auto& [id, task] : tasks_) {
        if (IsDue(*task)) {
            const bool real = task->handle.promise().wait.kind == WaitKind::RealSeconds;
            // Real-time waits are ordered on the game clock by the time they fell due there.
            const double at = real ? time_.time : task->resumeAt;
            due.push_back({at, id});
        }
    }
    // Ties keep the map's order, which is start order. In a frame that reaches 1.30, a wait due at
    // 1.05 resumes before one due at 1.20.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const Due& entry : due) {
        auto it = tasks_.find(entry.id);
        if (it != tasks_.end() && !it->second->stopped) {  // an earlier one may have stopped it
            Resume(entry.id);
        }
    }
}

void Scheduler::RunDueCalls() {
    // Due calls are moved out before any runs, so a callback may Invoke again without disturbing
    // the loop over calls_.
    std::vector<Call> due;
    auto isDue = [&](const Call& call) {
        return call.scheduledFrame < time_.frameCount && time_.time + kTimeSlack >= call.dueAt;
    };
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (isDue(*it)) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.dueAt < b.dueAt || (a.dueAt == b.dueAt && a.order < b.order);
    });
    for (Call& call : due) {
        call.fn();
    }
}

void Scheduler::ResumeEndOfFrame() {
    // Fixing the list now keeps a routine that waits for the end of the frame again during this
    // pass from being resumed twice.
    std::vector<std::uint64_t> waiting;
    for (const auto& [id, task] : tasks_) {
        if (!task->stopped && task->handle.promise().wait.kind == WaitKind::EndOfFrame &&
            task->parkedFrame <= time_.frameCount) {
            waiting.push_back(id);
        }
    }
    for (std::uint64_t id : waiting) {
        auto it = tasks_.find(id);
        if (it != tasks_.end() && !it->second->stopped) {
            Resume(id);
        }
    }
}

void Scheduler::Resume(std::uint64_t id) {
    auto it = tasks_.find(id);
    assert(it != tasks_.end());
    Task& task = *it->second;
    assert(!task.running && "a routine cannot resume itself");
    // While this is set, Stop leaves the coroutine frame alone.
    task.running = true;
    task.handle.resume();
    // The map may have changed while it ran (routines started or freed); find it again.
    it = tasks_.find(id);
    assert(it != tasks_.end());
    it->second->running = false;
    if (it->second->handle.done() || it->second->stopped) {
        Free(it);
    } else {
        Park(*it->second);
    }
}

void Scheduler::Park(Task& task) {
    // A wait that begins during the end-of-frame pass belongs to the next frame's pass.
    task.parkedFrame = time_.frameCount;
    const Routine::Wait& wait = task.handle.promise().wait;
    switch (wait.kind) {
        case WaitKind::ScaledSeconds:
            // Counted from the current frame's time: a 0.5 s wait begun at 2.0 is due at 2.5.
            task.resumeAt = time_.time + wait.seconds;
            break;
        case WaitKind::RealSeconds:
            task.resumeAt = time_.unscaledTime + wait.seconds;
            break;
        case WaitKind::NextFrame:
            // Used only for sorting: a next-frame wait parked at 2.0 resumes ahead of a timed wait
            // due at 2.01.
            task.resumeAt = time_.time;
            break;
        case WaitKind::EndOfFrame:
            task.resumeAt = time_.time;
            break;
    }
}

void Scheduler::Free(std::map<std::uint64_t, std::unique_ptr<Task>>::iterator it) {
    assert(!it->second->running);
    // Copied out because erasing the entry deletes the Task that holds it.
    Routine::Handle handle = it->second->handle;
    tasks_.erase(it);
    handle.destroy();  // after erasing: destructors of its locals may stop other routines
}

}  // namespace nw
