#include "flow/EditorManager.h"

#include <cassert>
#include <cstddef>

#include "flow/DemoPlayer.h"
#include "flow/GameManager.h"
#include "flow/Menus.h"
#include "level/LevelFile.h"
#include "level/LevelValidation.h"
#include "platform/core/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Haptics.h"
#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/PackagedFiles.h"
#include "platform/core/TextLabel.h"
#include "player/PlayerController.h"
#include "progress/ProgressStore.h"

namespace nw {

namespace {

constexpr float kDiskShowSeconds = 0.5f;
constexpr float kToggleDelaySeconds = 0.25f;
constexpr int kEraseCountdownStart = 5;
// The level-select panel's own children come before the level buttons.
constexpr std::size_t kFixedLevelSelectChildren = 6;

const char* const kIdleEraseLabel = " ";
const char* const kCountingEraseLabel = "X";
const char* const kErasedLabel = "RESET";

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

}  // namespace

EditorManager::~EditorManager() = default;

// ---------------------------------------------------------------------------------------------
// Creation

void EditorManager::Awake() {
    assert(services().packaged && services().persistent);
    gm = GetComponent<GameManager>();
    um = gm->GetComponent<Menus>();
    readyForInput = true;
    if (gm->floor) {
        floorRndr = gm->floor->GetComponent<MeshRenderer>();
    }
    countdownStrings = {"0", "1", "2", "3", "4", "5"};
    store_ = std::make_shared<ProgressStore>(*services().persistent);
}

void EditorManager::LogError(std::string line) const {
    services().log->Error(std::move(line));
}

// ---------------------------------------------------------------------------------------------
// Catalogue and loading

void EditorManager::BuildLevelList() {
    gm->levelFileNames.clear();
    catalogue_ = LevelCatalogue(*services().packaged, PlayerData::kLevelRecords);
    gm->levelFileNames = catalogue_.names();
    const std::vector<std::string>& dropped = catalogue_.dropped();
    if (!dropped.empty()) {
        LogError("the progress record holds " + std::to_string(PlayerData::kLevelRecords) +
                 " levels, so " + std::to_string(dropped.size()) + " level file(s) in " +
                 services().packaged->Location() + " are left out: " + JoinNames(dropped));
    }
    const std::vector<std::string>& skipped = catalogue_.skipped();
    if (!skipped.empty()) {
        LogError(
            std::to_string(skipped.size()) + " entry(ies) in " + services().packaged->Location() +
            " named like level files are no files to read and are left out: " + JoinNames(skipped));
    }
}

void EditorManager::LoadLevelNumber(int levelNumber) {
    services().haptics->Pulse(HapticPulse::Medium);
    if (levelNumber < 0 || levelNumber >= static_cast<int>(gm->levelFileNames.size())) {
        return;
    }
    if (!CanLoadLevel(levelNumber)) {
        return;  // the board keeps its level, and a try that is ending ends there as it would
    }
    gm->SettleEndingTry();
    const int previous = gm->curLevelNum;
    gm->curLevelNum = levelNumber;
    if (!TryLoadLevel(gm->levelFileNames[static_cast<std::size_t>(levelNumber)])) {
        // The board still shows the previous level; keep its number with it.
        gm->curLevelNum = previous;
    }
}

void EditorManager::LoadLevel(const std::string& levelFileName) {
    TryLoadLevel(levelFileName);
}

bool EditorManager::CanLoadLevel(int levelNumber) const {
    assert(levelNumber >= 0 && levelNumber < static_cast<int>(gm->levelFileNames.size()));
    return ReadPlayableLevel(gm->levelFileNames[static_cast<std::size_t>(levelNumber)]).has_value();
}

bool EditorManager::TryLoadLevel(const std::string& levelFileName) {
    std::optional<LevelData> level = ReadPlayableLevel(levelFileName);
    if (!level) {
        return false;  // the board, the level in play, the label and the menus stay as they were
    }
    gm->levelData = std::move(*level);
    gm->PausePlay();
    gm->BuildLevel();
    gm->levelData.fileName = levelFileName;
    gm->levelTMP->SetText("{0}", gm->curLevelNum + 1);
    um->CloseMenus(true);
    return true;
}

std::optional<LevelData> EditorManager::ReadPlayableLevel(const std::string& levelFileName) const {
    const std::string file = catalogue_.FileNameOf(levelFileName);
    const std::string refusal = "level '" + levelFileName + "' not loaded: " + file + " in " +
                                services().packaged->Location();
    auto bytes = services().packaged->Read(file, kMaxLevelFileBytes);
    if (!bytes) {
        LogError(refusal + " cannot be read: " + bytes.error());
        return std::nullopt;
    }
    auto level = ReadLevel(*bytes);
    if (!level) {
        LogError(refusal + " is damaged: " + level.error().ToString());
        return std::nullopt;
    }
    const LevelLimits limits{static_cast<int>(tileTemplateArray.size()),
                             static_cast<int>(floorMaterials.size()),
                             static_cast<int>(itemTemplateArray.size())};
    if (auto fault = FindUnplayableFault(*level, limits)) {
        LogError(refusal + " cannot be played: " + *fault);
        return std::nullopt;
    }
    return std::move(*level);
}

// ---------------------------------------------------------------------------------------------
// Progress file

void EditorManager::CheckForPlayerData() {
    if (ReadProgressFile()) {
        return;
    }
    // No file, or one that could not be read: a new player (whose saves go nowhere when the
    // file could not be opened and stays as it was).
    StartAsNewPlayer();
}

void EditorManager::StartAsNewPlayer() {
    gm->playerData.muteMusic = false;
    gm->playerData.coins = 3;
    SavePlayerData();
}

void EditorManager::LoadPlayerData() {
    ReadProgressFile();
}

bool EditorManager::ReadProgressFile() {
    const bool exists = store_->Exists();
    if (exists) {
        ShowDisk();
    }
    ProgressStore::Loaded loaded = store_->Load();
    if (loaded.leftoversRemoved > 0) {
        services().log->Info("removed " + std::to_string(loaded.leftoversRemoved) +
                             " temporary file(s) left by interrupted saves from " +
                             services().persistent->path());
    }
    const bool read = loaded.outcome == ProgressStore::Outcome::kLoaded;
    if (read) {
        gm->playerData = std::move(loaded.record);
        if (!loaded.repairs.empty()) {
            // The repaired record reaches the file at the next save.
            LogError("the progress file " + store_->PathOf(ProgressStore::kFileName) +
                     " held values the game cannot use, repaired: " + JoinNames(loaded.repairs) +
                     "; " + loaded.message);
        }
    } else if (loaded.outcome != ProgressStore::Outcome::kMissing) {
        LogError(loaded.message);
    }
    if (exists) {
        WaitThenHideDisk();
    }
    return read;
}

void EditorManager::SavePlayerData() {
    if (!store_->SavingAllowed()) {
        return;  // said once, when the file that must not be saved over was found
    }
    if (gm->demo && gm->demo->Running()) {
        return;  // the demo changes no progress; it puts the record back when it ends
    }
    ShowDisk();
    auto saved = store_->Save(gm->playerData);
    if (!saved) {
        // The old file is as it was; play goes on and the next save tries again.
        LogError("progress not saved: " + saved.error());
    }
    WaitThenHideDisk();
}

void EditorManager::ShowDisk() {
    um->diskImage->SetEnabled(true);
}

void EditorManager::WaitThenHideDisk() {
    // Every save schedules its own hide; the first one due hides the icon.
    Invoke(
        "HideDisk", [this] { HideDisk(); }, kDiskShowSeconds);
}

void EditorManager::HideDisk() {
    um->diskImage->SetEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Progress erase

void EditorManager::StartEraseTimer() {
    if (takeInput) {
        return;
    }
    StopEraseTimer();
    if (toggle) {
        services().haptics->Pulse(HapticPulse::Medium);
        ShowEraseCountdown(false);
        eraseButtonTMP->SetText(kIdleEraseLabel);
    } else {
        services().haptics->Pulse(HapticPulse::Default);
        eraseCountdown = StartRoutine(EraseCountDownTimer());
        ShowEraseCountdown(true);
        eraseButtonTMP->SetText(kCountingEraseLabel);
    }
    takeInput = true;
    Invoke(
        "ResetToggleDelay", [this] { ResetToggleDelay(); }, kToggleDelaySeconds);
}

void EditorManager::StopEraseTimer() {
    eraseCountdown.Stop();
    ShowEraseCountdown(false);
    eraseButtonTMP->SetText(kIdleEraseLabel);
}

void EditorManager::ResetToggleDelay() {
    takeInput = false;
    toggle = !toggle;
}

void EditorManager::ShowEraseCountdown(bool show) {
    eraseCountdownTMP->SetEnabled(show);
}

Routine EditorManager::EraseCountDownTimer() {
    for (int countdown = kEraseCountdownStart;; --countdown) {
        if (countdown < 1) {
            // The erase closes the menus, which stops this routine; it still finishes here.
            ErasePlayerData();
            ShowEraseCountdown(false);
            eraseButtonTMP->SetText(kErasedLabel);
            co_return;
        }
        eraseCountdownTMP->SetText(countdownStrings[static_cast<std::size_t>(countdown)]);
        gm->boomBox->PlayOneShot(gm->beep, 1.0f);
        co_await gm->oneSecondDelay;
    }
}

void EditorManager::ErasePlayerData() {
    gm->LeaveGame();
    if (store_->Exists()) {
        ClearProgress();
        SavePlayerData();
        gm->SetupLevelButtons();
    }
    seenTips.Forget(services());
    const int level = gm->playerData.currentLevel;
    if (level >= 0 && level < static_cast<int>(gm->levelFileNames.size())) {
        LoadLevel(gm->levelFileNames[static_cast<std::size_t>(level)]);
    }
    gm->SplashSetup();
}

// Level records and progress back to a new player's; coins and settings stay.
void EditorManager::ClearProgress() {
    PlayerData& record = gm->playerData;
    if (!record.levelInfo) {
        record.levelInfo.emplace(static_cast<std::size_t>(PlayerData::kLevelRecords));
    }
    for (LevelInfo& info : *record.levelInfo) {
        info = LevelInfo{};
    }
    DestroyLevelButtons();
    record.gameCompleted = false;
    // The crown is the finished game's: it goes with it.
    gm->pc->TakeOffCrown();
    um->xButton->SetActive(false);
    record.currentLevel = 0;
    gm->curLevelNum = 0;
    record.flipX = false;
    record.levelPack = 0;
}

// The buttons go at the end of the frame; the new ones are made in the same frame.
void EditorManager::DestroyLevelButtons() {
    GameObject& panel = *gm->levelButtonHandle;
    for (std::size_t i = kFixedLevelSelectChildren; i < panel.childCount(); ++i) {
        panel.child(i).Destroy();
    }
}

}  // namespace nw
