/*
 * Turns a data folder's progress file into one that starts the game mirrored, by loading the
 * record, setting two flags and saving it back through the same ProgressStore.
 */
#include "MirrorProgress.h"

#include "platform/core/FolderPersistentFolder.h"
#include "progress/ProgressStore.h"

namespace nw::sim {

namespace {
// What the game writes for someone who starts it for the first time.
PlayerData NewPlayerRecord() {
    PlayerData record;
    record.coins = 3;
    return record;
}
}  // namespace

Result<bool, std::string> PrepareMirrorProgress(const std::string& dataPath) {
    FolderPersistentFolder folder(dataPath);
    ProgressStore store(folder);
    ProgressStore::Loaded loaded = store.Load();
    // Damage must end the call before the save below, which would otherwise write a new player's
    // record under the progress file's name.
    if (loaded.outcome == ProgressStore::Outcome::kDamaged) {
        return Fail("cannot set mirror mode: " + loaded.message);
    }
    PlayerData record = loaded.outcome == ProgressStore::Outcome::kLoaded ? std::move(loaded.record)
                                                                          : NewPlayerRecord();
    // In a loaded record these two flags are all that changes; the rest goes back as it was read.
    record.gameCompleted = true;
    record.flipX = true;
    const PersistentFolder::Status saved = store.Save(record);
    if (!saved.ok()) {
        return Fail("cannot write the progress file " + store.PathOf(ProgressStore::kFileName) +
                    " for mirror mode: " + saved.error());
    }
    return true;
}

}  // namespace nw::sim
