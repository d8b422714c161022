/*
 * Turns script text into commands and feeds them to a HeadlessGame in frame order. LoadScript
 * reads the text and flattens a parse error into a message; the constructor groups the commands by
 * frame; Run then looks up each frame number in that map. Run changes nothing in the runner, so
 * one runner can play several games.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "HeadlessGame.h"

namespace nw::sim {

namespace {

Result<std::string, std::string> ReadScript(const std::string& name, std::istream& in) {
    std::ostringstream text;
    if (name == "-") {
        text << in.rdbuf();
        return text.str();
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return Fail("cannot read the script " + name);
    }
    text << file.rdbuf();
    return text.str();
}

bool AsksForDump(const Command& command) {
    return command.kind == CommandKind::Dump || command.kind == CommandKind::DumpEach;
}

}  // namespace

Result<std::vector<Command>, std::string> LoadScript(const std::string& name, std::istream& in) {
    auto text = ReadScript(name, in);
    if (!text) {
        return Fail(text.error());
    }
    auto parsed = ParseScript(*text);
    if (!parsed) {
        return Fail(parsed.error().Message());
    }
    return std::move(*parsed);
}

ScriptRunner::ScriptRunner(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        // Commands of one frame keep their script order, even when the script's frames are out of
        // order.
        byFrame_[command.frame].push_back(command);
        lastFrame_ = std::max(lastFrame_, command.frame);
    }
}

std::int64_t ScriptRunner::Run(HeadlessGame& game, std::int64_t frames, std::ostream& out) const {
    static const std::vector<Command> kNone;
    bool dumpEach = false;
    std::int64_t ran = 0;
    while (ran < frames) {
        const auto found = byFrame_.find(ran);
        const std::vector<Command>& now = found == byFrame_.end() ? kNone : found->second;
        // dumpEach carries over from earlier frames while dump starts afresh: dumpeach at frame 3
        // prints frames 3, 4 and on, dump at 3 prints that one alone.
        bool dump = dumpEach;
        for (const Command& command : now) {
            dump = dump || AsksForDump(command);
            dumpEach = dumpEach || command.kind == CommandKind::DumpEach;
        }
        game.RunFrame(now);
        ++ran;
        if (dump) {
            out << game.Dump() << "\n";
        }
        // Tested after the count and the dump, so the quitting frame is included in both.
        if (game.quitRequested()) {
            break;  // the app ended itself (the quit button)
        }
    }
    return ran;
}

}  // namespace nw::sim
