#pragma once
// The headless runner's script: one command a line, "FRAME COMMAND [ARGS]". Blank lines and
// lines starting with '#' are ignored. The format is a stable interface: extend, never break.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/ActionSet.h"
#include "platform/core/Result.h"
#include "platform/core/ShowResult.h"

namespace nw::sim {

enum class CommandKind { Press, Tap, Call, Slider, Ad, Gamepads, Dump, DumpEach };

struct Command {
    std::int64_t frame = 0;
    CommandKind kind = CommandKind::Dump;
    ActionSet actions;                         // Press
    glm::vec2 point{0.0f};                     // Tap: screen pixels, top-left origin
    std::string operation;                     // Call: the operation's name
    std::vector<std::string> args;             // Call: its argument, checked; Slider: {name}
    float value = 0.0f;                        // Slider
    ShowResult result = ShowResult::Finished;  // Ad
    int gamepads = 0;                          // Gamepads
    int line = 0;                              // where it was written, for messages
};

struct ScriptError {
    int line = 0;
    std::string text;  // the line as written
    std::string what;

    std::string Message() const;
};

Result<std::vector<Command>, ScriptError> ParseScript(std::string_view text);

}  // namespace nw::sim
