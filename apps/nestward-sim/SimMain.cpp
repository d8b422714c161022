#include "SimMain.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "HeadlessGame.h"
#include "SimOptions.h"
#include "SimScript.h"
#include "platform/core/FolderPackagedFiles.h"

namespace nw::sim {

namespace {

namespace fs = std::filesystem;

// The packaged folder: next to the binary when installed, else the build's.
std::string DefaultPackagedFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = self.parent_path() / "packaged";
        if (fs::is_directory(beside, error)) {
            return beside.string();
        }
    }
    return NESTWARD_PACKAGED_DIR;
}

// A fresh temporary folder that is removed when the run ends, so a run never touches a
// player's progress.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "nestward-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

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

}  // namespace

int RunSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    auto options = ParseSimOptions(args);
    if (!options) {
        err << "nestward-sim: " << options.error() << "\n" << kSimUsage;
        return 2;
    }
    std::vector<Command> commands;
    if (options->script) {
        auto text = ReadScript(*options->script, in);
        if (!text) {
            err << "nestward-sim: " << text.error() << "\n";
            return 2;
        }
        auto parsed = ParseScript(*text);
        if (!parsed) {
            err << "nestward-sim: " << parsed.error().Message() << "\n";
            return 2;
        }
        commands = std::move(*parsed);
    }
    std::int64_t lastFrame = -1;
    for (const Command& command : commands) {
        lastFrame = std::max(lastFrame, command.frame);
    }
    const std::int64_t frames = options->frames.value_or(lastFrame + 1);

    TemporaryFolder temporary;
    std::string dataPath;
    if (options->data) {
        dataPath = *options->data;
        std::error_code error;
        fs::create_directories(dataPath, error);
        if (!fs::is_directory(dataPath)) {
            err << "nestward-sim: the data folder " << dataPath << " cannot be made\n";
            return 2;
        }
    } else if (temporary.path().empty()) {
        err << "nestward-sim: no temporary data folder could be made\n";
        return 1;
    } else {
        dataPath = temporary.path();
    }

    std::map<std::int64_t, std::vector<Command>> byFrame;
    for (const Command& command : commands) {
        byFrame[command.frame].push_back(command);
    }
    HeadlessGameOptions gameOptions;
    gameOptions.packaged = std::make_unique<FolderPackagedFiles>(options->packaged.value_or(DefaultPackagedFolder()));
    gameOptions.dataPath = dataPath;
    gameOptions.dt = options->dt;
    gameOptions.seed = options->seed;
    gameOptions.android = options->android;
    HeadlessGame game(std::move(gameOptions));

    bool dumpEach = false;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const std::vector<Command>& now = byFrame[frame];
        bool dump = dumpEach;
        for (const Command& command : now) {
            dump = dump || command.kind == CommandKind::Dump || command.kind == CommandKind::DumpEach;
            dumpEach = dumpEach || command.kind == CommandKind::DumpEach;
        }
        game.RunFrame(now);
        if (dump) {
            out << game.Dump() << "\n";
        }
        if (game.quitRequested()) {
            break;  // the app ended itself (the quit button)
        }
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace nw::sim
