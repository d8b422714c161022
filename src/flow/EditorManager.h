#pragma once
// Levels and progress on disk: lists the packaged levels into the catalogue, loads one onto the
// board, reads and writes the progress file, and erases progress with a countdown.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ItemTemplates.h"
#include "flow/SeenTips.h"
#include "level/LevelCatalogue.h"
#include "level/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace nw {

class GameManager;
class Material;
class MeshRenderer;
class ProgressStore;
class TextLabel;
class Menus;

class EditorManager : public ItemTemplates {
  public:
    EditorManager() = default;
    EditorManager(const EditorManager&) = default;
    ~EditorManager() override;

    Ref<GameManager> gm;
    Ref<Menus> um;
    bool readyForInput = true;
    Ref<MeshRenderer> floorRndr;
    std::vector<const Template*> tileTemplateArray;
    std::vector<std::shared_ptr<Material>> floorMaterials;
    std::array<std::string, 6> countdownStrings;

    // Progress erase (the button and its countdown label come from the scene).
    Ref<TextLabel> eraseButtonTMP;
    Ref<TextLabel> eraseCountdownTMP;
    Co eraseCountdown;
    bool takeInput = false;  // true for 0.25 s after an accepted press
    bool toggle = false;     // false: the next press starts the countdown; true: it cancels

    SeenTips seenTips;  // the first-time tips already shown; an erase forgets them

    // Catalogue and loading.
    void BuildLevelList();
    void LoadLevelNumber(int levelNumber);
    void LoadLevel(const std::string& levelFileName);
    // Whether catalogue level `levelNumber` would load; one log line says why when it would not.
    bool CanLoadLevel(int levelNumber) const;

    // Progress file.
    void CheckForPlayerData();
    void LoadPlayerData();
    void SavePlayerData();
    void ShowDisk();
    void WaitThenHideDisk();
    void HideDisk();

    // Progress erase.
    void StartEraseTimer();
    void StopEraseTimer();
    void ResetToggleDelay();
    void ErasePlayerData();

  protected:
    void Awake() override;

  private:
    Routine EraseCountDownTimer();

    // LoadLevel; false when the level was refused and nothing changed.
    bool TryLoadLevel(const std::string& levelFileName);
    // The level in `levelFileName`, read, decoded and checked; none (with one log line naming
    // the file and the fault) when the game cannot play it.
    std::optional<LevelData> ReadPlayableLevel(const std::string& levelFileName) const;
    // Reads save.dat into the record; false when there was none or it could not be read.
    bool ReadProgressFile();
    void StartAsNewPlayer();
    void ClearProgress();
    void DestroyLevelButtons();
    void ShowEraseCountdown(bool show);
    void LogError(std::string line) const;

    LevelCatalogue catalogue_;
    std::shared_ptr<ProgressStore> store_;
};

}  // namespace nw
