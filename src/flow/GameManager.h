#pragma once
// The central component: the shared game state, start-up and the title screen, the board and
// its resets, the try timer, death and level end, the HUD texts and the effect pools. It sits
// on the main scene object with UiManager, EggManager, ItemManager, EditorManager and
// BoulderManager; everything else reaches the shared state through it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "level/LevelData.h"
#include "platform/core/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "player/Game.h"
#include "progress/PlayerData.h"
#include "rules/Timings.h"

namespace nw {

class Animator;
class AudioSource;
class BoulderManager;
class Camera;
class DemoPlayer;
class EditorManager;
class EggManager;
class Image;
class ItemManager;
class LogBehaviour;
class PlayerController;
class TextLabel;
class TileBehaviour;
class Menus;

class GameManager : public Game {
  public:
    GameManager() = default;
    GameManager(const GameManager&) = default;

    // --- Tuning values (the scene may set others) ---
    float splashRotationSpeed = 5.0f;
    float splashRotationAngle = 315.0f;
    int ripplePoolCount = 32;
    int boomPoolCount = 3;

    // --- Shared waits, made once (the board's own are the Board's) ---
    const WaitForSeconds oneSecondDelay{1.0f};
    const WaitForSeconds controllerCheckDelay{2.0f};

    // --- Scene references ---
    Ref<GameObject> player;
    Ref<PlayerController> pc;
    Ref<Menus> um;
    Ref<EggManager> em;
    Ref<ItemManager> im;
    Ref<EditorManager> ed;
    Ref<BoulderManager> bm;
    Ref<DemoPlayer> demo;  // "Show me"
    Ref<Camera> mainCamera;
    Ref<GameObject> gameHandle;
    Ref<GameObject> spriteHandle;
    Ref<GameObject> floor;
    const Template* ripple = nullptr;
    const Template* boom = nullptr;
    std::vector<Ref<GameObject>> ripplePool;
    std::vector<Ref<GameObject>> boomPool;
    int ripplePoolIndex = 0;
    int boomPoolIndex = 0;

    // --- Progress and level ---
    std::vector<std::string> levelFileNames;
    int tries = 0;

    // --- Play-state flags and counters ---
    bool dontToggleMusic = false;
    bool gamepadController = false;
    bool startTileFound = false;
    float musicVolumeVar = 1.0f;
    // In play with no coins: the board shows but no try runs (no timer, nothing counted) until
    // a video brings coins, which starts the try.
    bool waitingForCoins = false;

    // --- Board ---
    std::vector<Ref<LogBehaviour>> logBe;
    int targetX = 0;
    int targetY = 0;
    std::vector<Co> sinkers;

    // --- Sound ---
    Ref<AudioSource> gameMusic;

    // --- HUD ---
    Ref<TextLabel> coinTMP;
    Ref<TextLabel> statusTMP;
    Ref<TextLabel> seedsTMP;
    Ref<TextLabel> levelTMP;
    Ref<TextLabel> triesTMP;
    Ref<TextLabel> percentTMP;
    Ref<TextLabel> coinSpentTMP;  // the "-1" that rises from the coin counter when one is spent
    Ref<GameObject> timerBestTimeNeedle;
    std::vector<Color> timerLerpColors;
    const Template* levelButton = nullptr;
    Ref<GameObject> levelButtonHandle;

    // --- Routine handles ---
    Co rotSplashCo;
    Co timerCo;
    Co timerCountdown;
    Co statusCo;
    Co deathCo;
    Co eggFlashCo;
    Co coinSpentCo;
    Co coolDownCo;  // the first second of the try, at most one

    // --- Play state: the only writers of inGame, playing, timing and menuOpen ---
    void EnterPlay();            // from the title screen into play
    void LeaveGame();            // back to the title screen's state
    void PausePlay() override;   // the bird takes no input (a menu, a load, a reset)
    void ResumePlay();           // ... and takes it again, when in play
    void EndTry() override;      // a death or the try's end: no input, no timer
    void PauseTimer() override;  // the try timer waits (a video)
    void RunTimer() override;    // ... and runs on
    void SetMenuOpen(bool open);

    // --- Start-up and title screen ---
    void SplashSetup();
    void StartGame();
    void ToggleMusic();
    Routine CheckForController();

    // --- Board ---
    void BuildLevel();
    void DestroyOldLevel();
    void PlaceTile(int x, int y, int brush);
    void ResetCameraRotation();
    int FlipX(int x) const override;

    // --- Resets ---
    void ResetLevel() override;
    void ResetLogs();
    void StartSinkTile() override;
    void StopSinking();

    // --- Try timer ---
    void StartTimer();
    void PopTimerOnReset() override;

    // --- Death, level end, progression ---
    void PlayerDead() override;
    Routine LevelEnded(int messageNumber) override;
    void NextLevel();
    // A level is chosen while the last try's end still shows: that end happens now, for the
    // level it belongs to, so none of it reaches the chosen level.
    void SettleEndingTry();

    // --- HUD ---
    void UpdateCoinText(int koins);
    void UpdateSeedsText(int seeds) override;
    void UpdateTriesText(int triesToShow);
    void UpdatePercentText(int percentToShow) override;
    Routine PopUiText(Ref<TextLabel> popThis);
    Routine PopUiImage(Ref<Image> popThis) override;

    // --- Effects ---
    void CreateRipplePool();
    void CreateBoomPool();
    void Ripple(int x, int y, float size) override;
    void Boom() override;
    Routine RandomRipples();

    // --- Menus the bird's presses open ---
    void ShowSettingsMenu() override;
    void ShowLevelSelectMenu() override;

    // --- Coins and level select ---
    int Coins() const override { return coins_; }
    void SetCoins(int value) override;
    void SetupLevelButtons();
    int GetMedalColor() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void CheckForGamepadControllers();
    void ShowPlayHud(bool shown);
    Routine RotateSplashCam();
    Routine ShortPause();
    Routine ResetCoolDown();
    void LetsGo();
    void PopulateTileArray();
    void ResetSunkenTiles();
    int FlipBirdX(int x) const;
    int flipCameraX(int x) const;
    Routine Timer();
    Routine CountDown();
    void SayTimeIsUp();
    Routine PopCoinSpent(int spent);
    Routine DeathAndReset();
    Routine ShowStatus();
    void StartCloudCheck();
    void ShowNoLevelsMessage();
    // The level the title screen shows: the current one, or when it cannot be loaded the first
    // that can; none when no level can.
    std::optional<int> TitleLevel() const;
    // The first level from `first` on that can be loaded; none when no later level can.
    std::optional<int> PlayableLevelFrom(int first) const;
    bool HasBoard() const;
    void PlaceBoulder(GameObject& tile, int x, int y, const glm::vec3& position);
    static std::string TwoDigits(int value);
    glm::vec3 TilePosition(int x, int y) const;
    GameObject* LevelButton(int levelNumber) const;
    GameObject& MakePooled(const Template& effect);

    int coins_ = 0;
};

}  // namespace nw
