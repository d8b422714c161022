/*
 * Passes each line to the sink and then to a bounded queue that TakeLines empties, all under one
 * mutex.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace nw {

void Log::Add(LogLevel level, std::string line) {
    std::lock_guard lock(mutex_);
    if (sink_) {
        sink_(level, line);
    }
    // At 1024 waiting lines the oldest makes room for the new one. The sink has already seen both.
    if (pending_.size() >= kMaxPendingLines) {
        pending_.erase(pending_.begin());
        ++dropped_;
    }
    pending_.push_back(std::move(line));
}

std::vector<std::string> Log::TakeLines() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(pending_);
    return taken;
}

std::size_t Log::droppedLines() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

Log::Sink Log::StderrSink() {
    return [](LogLevel level, std::string_view line) {
        // The length is given explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "info",
                     static_cast<int>(line.size()), line.data());
    };
}

}  // namespace nw
