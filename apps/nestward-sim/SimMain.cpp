/*
 * Runs one scripted game from command line to exit status. Options and script are parsed before a
 * folder is made, so a mistyped argument leaves the disk alone; then the data folder is chosen,
 * locked, optionally prepared for mirror mode and handed to the game. Errors go to err with the
 * program's name in front, and dumps go to out.
 */
#include "SimMain.h"

#include <iostream>

#include "HeadlessGame.h"
#include "MirrorProgress.h"
#include "RunFolders.h"
#include "ScriptRunner.h"
#include "SimOptions.h"
#include "SimScript.h"
#include "TemporaryFolder.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/FolderPackagedFiles.h"

namespace nw::sim {

int RunSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
    auto options = ParseSimOptions(args);
    if (!options) {
        err << "nestward-sim: " << options.error() << "\n" << kSimUsage;
        return 2;
    }
    std::vector<Command> commands;
    if (options->script) {
        auto loaded = LoadScript(*options->script, in);
        if (!loaded) {
            err << "nestward-sim: " << loaded.error() << "\n";
            return 2;
        }
        commands = std::move(*loaded);
    }
    const ScriptRunner runner(commands);

    // Declared before the lock and the game, so it is destroyed after them and the folder is
    // removed once both are gone.
    TemporaryFolder temporary("nestward-sim");
    auto dataPath = ChooseDataFolder(options->data, temporary);
    if (!dataPath) {
        err << "nestward-sim: " << dataPath.error().message << "\n";
        return dataPath.error().status;
    }
    // Held until the run ends: a second game on this folder would save over this one's
    // progress, so it stops here, before it reads or writes anything.
    auto lock = DataFolderLock::Take(*dataPath);
    if (!lock) {
        err << "nestward-sim: " << lock.error() << "\n";
        return kFolderInUseStatus;
    }
    // Needs the lock already held, and must come before the HeadlessGame is built on this folder.
    if (options->mirror) {
        if (auto mirrored = PrepareMirrorProgress(*dataPath); !mirrored) {
            err << "nestward-sim: " << mirrored.error() << "\n";
            return 1;
        }
    }

    HeadlessGameOptions gameOptions;
    gameOptions.packaged =
        std::make_unique<FolderPackagedFiles>(options->packaged.value_or(DefaultPackagedFolder()));
    gameOptions.dataPath = *dataPath;
    gameOptions.dt = options->dt;
    gameOptions.seed = options->seed;
    gameOptions.android = options->android;
    HeadlessGame game(std::move(gameOptions));

    runner.Run(game, options->frames.value_or(runner.DefaultFrames()), out);
    // Flushing first brings a failed write, such as one to a full disk, into the stream's state,
    // which then gives status 1.
    out.flush();
    return out ? 0 : 1;
}

}  // namespace nw::sim
