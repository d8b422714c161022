#pragma once
// The game's log. Lines may come from any thread (the cloud SDK's completion handler runs on
// one of its own), so every operation takes the lock. Lines wait until TakeLines collects
// them (the headless runner lists them per frame); a sink, when set, also sees each line as it
// arrives, under the lock, so a sink must not log.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

enum class LogLevel { Info, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Lines kept for TakeLines at most; past that the oldest go, so a log that nobody reads
    // (the game on screen) cannot grow without bound.
    static constexpr std::size_t kMaxPendingLines = 1024;

    void Error(std::string line) { Add(LogLevel::Error, std::move(line)); }
    void Info(std::string line) { Add(LogLevel::Info, std::move(line)); }

    // The lines logged since the last call, in the order they arrived.
    std::vector<std::string> TakeLines();
    // Lines dropped because more than kMaxPendingLines waited.
    std::size_t droppedLines() const;

    void SetSink(Sink sink);
    // A sink that writes "error: LINE" or "info: LINE" to standard error.
    static Sink StderrSink();

  private:
    void Add(LogLevel level, std::string line);

    mutable std::mutex mutex_;
    std::vector<std::string> pending_;
    std::size_t dropped_ = 0;
    Sink sink_;
};

}  // namespace nw
