/*
 * Turns the text of a solution script into presses timed in seconds. Parse walks the text line by
 * line, SplitFrame takes the frame number off each line, and frames are counted from the StartGame
 * call, so that call must come before the first press.
 */
#include "flow/DemoScript.h"

#include <charconv>

namespace nw {

namespace {

// "FRAME rest" split at the first space; false when the line does not start with a frame.
bool SplitFrame(std::string_view line, long& frame, std::string_view& rest) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) {
        return false;
    }
    // The whole text before the space must be a number, so "12x press" is refused.
    const auto [end, error] = std::from_chars(line.data(), line.data() + space, frame);
    if (error != std::errc() || end != line.data() + space) {
        return false;
    }
    rest = line.substr(space + 1);
    return true;
}

}  // namespace

std::optional<DemoScript> DemoScript::Parse(std::string_view text) {
    DemoScript script;
    std::optional<long> start;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        long frame = 0;
        std::string_view command;
        if (line.empty() || line.front() == '#' || !SplitFrame(line, frame, command)) {
            continue;
        }
        if (command == "call StartGame") {
            start = frame;
        } else if (command.starts_with("press ")) {
            const auto action = ParseAction(command.substr(6));
            if (!start || !action || frame < *start) {
                return std::nullopt;
            }
            // With StartGame at frame 120, a press at frame 150 is stored as 30 / 60 = 0.5 s.
            script.presses_.push_back(
                DemoPress{static_cast<double>(frame - *start) * kFrameSeconds, *action});
        }
    }
    if (script.presses_.empty()) {
        return std::nullopt;
    }
    return script;
}

}  // namespace nw
