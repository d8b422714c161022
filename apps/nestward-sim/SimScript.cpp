/*
 * Turns script text into a list of checked commands, or into the first error with its line.
 * ParseScript cuts the text into lines, Words splits a line at whitespace, and ParseCommand reads
 * the frame and the verb and then checks the arguments that verb takes. Calls are looked up in a
 * table of operations, so a misspelt operation fails while parsing rather than in the middle of a
 * run.
 */
#include "SimScript.h"

#include "platform/core/NumberText.h"

#include <cmath>
#include <sstream>

#include "platform/core/Action.h"

namespace nw::sim {

namespace {

enum class ArgumentKind { None, Int, Bool };

// An operation and the kind of its one argument, if it takes any. ParseCommand derives the
// expected count from the kind, so an operation with two arguments would need more than a new row.
struct OperationShape {
    std::string_view name;
    ArgumentKind argument;
};

// Every public operation the scene's controls call, by the name the script uses.
constexpr OperationShape kOperations[] = {
    {"StartGame", ArgumentKind::None},
    {"ShowMenu", ArgumentKind::Int},
    {"CloseMenus", ArgumentKind::Bool},
    {"LoadLevelNumber", ArgumentKind::Int},
    {"ToggleMusic", ArgumentKind::None},
    {"SetQuality", ArgumentKind::Int},
    {"VolumeLevel", ArgumentKind::Int},
    {"StartEraseTimer", ArgumentKind::None},
    {"ShowRewardedVideo", ArgumentKind::None},
    {"QuitToDesktop", ArgumentKind::None},
    {"ToggleTinyCrownOfLegend", ArgumentKind::None},
};

const OperationShape* FindOperation(std::string_view name) {
    for (const OperationShape& shape : kOperations) {
        if (shape.name == name) {
            return &shape;
        }
    }
    return nullptr;
}

// Runs of spaces and tabs count as one break and quotes mean nothing, so no word can hold a space;
// a blank line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// Needs at least one word, which ParseScript ensures by skipping blank lines. "12 call ShowMenu 2"
// gives frame 12, verb call and args {ShowMenu, 2}; the call branch then splits these into the
// operation ShowMenu and its argument list {2}.
Result<Command, std::string> ParseCommand(const std::vector<std::string>& words) {
    Command command;
    if (!ParseNumber(words[0], command.frame) || command.frame < 0) {
        return Fail(std::string("the frame must be a whole number from 0 up, not \"") + words[0] +
                    "\"");
    }
    if (words.size() < 2) {
        return Fail(std::string("a command must follow the frame"));
    }
    const std::string& verb = words[1];
    // The size check above keeps words.begin() + 2 within the vector; with two words this list is
    // empty.
    const std::vector<std::string> args(words.begin() + 2, words.end());
    if (verb == "press") {
        command.kind = CommandKind::Press;
        if (args.empty()) {
            return Fail(std::string("press needs at least one action"));
        }
        for (const std::string& name : args) {
            auto action = ParseAction(name);
            if (!action) {
                return Fail("unknown action \"" + name +
                            "\" (UP, LEFT, DOWN, RIGHT, A, B, RB, LB, Start, Back)");
            }
            command.actions.Add(*action);
        }
    } else if (verb == "tap") {
        command.kind = CommandKind::Tap;
        // The count is tested first because the later operands index args.
        if (args.size() != 2 || !ParseNumber(args[0], command.point.x) ||
            !ParseNumber(args[1], command.point.y) || !std::isfinite(command.point.x) ||
            !std::isfinite(command.point.y)) {
            return Fail(std::string("tap takes a screen point: X Y in pixels"));
        }
    } else if (verb == "call") {
        command.kind = CommandKind::Call;
        if (args.empty()) {
            return Fail(std::string("call needs an operation"));
        }
        command.operation = args[0];
        command.args.assign(args.begin() + 1, args.end());
        const OperationShape* shape = FindOperation(command.operation);
        if (!shape) {
            return Fail("unknown operation \"" + command.operation + "\"");
        }
        const std::size_t wanted = shape->argument == ArgumentKind::None ? 0 : 1;
        if (command.args.size() != wanted) {
            return Fail(command.operation + " takes " + std::to_string(wanted) + " argument(s)");
        }
        int number = 0;
        // The number is parsed for the check alone: the command keeps the argument as text.
        if (shape->argument == ArgumentKind::Int && !ParseNumber(command.args[0], number)) {
            return Fail(command.operation + " takes a whole number, not \"" + command.args[0] +
                        "\"");
        }
        if (shape->argument == ArgumentKind::Bool && command.args[0] != "true" &&
            command.args[0] != "false") {
            return Fail(command.operation + " takes true or false, not \"" + command.args[0] +
                        "\"");
        }
    } else if (verb == "slider") {
        command.kind = CommandKind::Slider;
        if (args.size() != 2 || (args[0] != "volume" && args[0] != "speed")) {
            return Fail(std::string("slider takes a name (volume or speed) and a value"));
        }
        if (!ParseNumber(args[1], command.value) || !std::isfinite(command.value)) {
            return Fail("the slider value \"" + args[1] + "\" is not a number");
        }
        command.args = {args[0]};
    } else if (verb == "ad") {
        command.kind = CommandKind::Ad;
        // A wrong count becomes nullopt too, so both mistakes share one message.
        auto result = args.size() == 1 ? ParseShowResult(args[0]) : std::nullopt;
        if (!result) {
            return Fail(std::string("ad takes one result: finished, skipped or failed"));
        }
        command.result = *result;
    } else if (verb == "gamepads") {
        command.kind = CommandKind::Gamepads;
        if (args.size() != 1 || !ParseNumber(args[0], command.gamepads) || command.gamepads < 0) {
            return Fail(std::string("gamepads takes one whole number from 0 up"));
        }
    } else if (verb == "dump" || verb == "dumpeach") {
        command.kind = verb == "dump" ? CommandKind::Dump : CommandKind::DumpEach;
        if (!args.empty()) {
            return Fail(verb + " takes no arguments");
        }
    } else {
        return Fail("unknown command \"" + verb + "\"");
    }
    return command;
}

}  // namespace

std::string ScriptError::Message() const {
    return "script line " + std::to_string(line) + ": " + what + ": " + text;
}

Result<std::vector<Command>, ScriptError> ParseScript(std::string_view text) {
    std::vector<Command> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On a last line without a newline, end is npos and substr takes all that is left. Text
        // ending in a newline adds no further line: "0 dump" and a newline make one line, not two.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        // For scripts with Windows line ends: without this the carriage return would stay in the
        // text an error quotes.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string> words = Words(line);
        // A word read by operator>> has at least one character, so front() is valid. A comment may
        // be indented, but a # after the frame is an ordinary word.
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        auto command = ParseCommand(words);
        if (!command) {
            return Fail(ScriptError{lineNumber, std::string(line), command.error()});
        }
        // Skipped lines were counted too, so the number matches the one an editor shows.
        command->line = lineNumber;
        commands.push_back(std::move(*command));
    }
    return commands;
}

}  // namespace nw::sim
