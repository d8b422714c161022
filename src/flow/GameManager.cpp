/*
 * Runs the game from the title screen through each try to the next level. Start reads the
 * progress, sizes the board tables and calls SplashSetup; a level load comes back through
 * BuildLevel, which lays the tiles and calls ResetLevel. The reset puts everything at its start
 * and schedules LetsGo, which starts the clock. A death, a lost level or the end of the time leads
 * to ResetLevel again, a win to NextLevel. The flags inGame, playing, timing and menuOpen decide
 * what may happen meanwhile, and coins and tries are written into the progress record as they
 * change.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "board/BoulderBehaviour.h"
#include "board/BoulderManager.h"
#include "board/EggManager.h"
#include "board/ItemManager.h"
#include "board/LogBehaviour.h"
#include "board/PadBehaviour.h"
#include "board/TileBehaviour.h"
#include "board/TileTags.h"
#include "flow/DemoPlayer.h"
#include "flow/EditorManager.h"
#include "flow/Menus.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/CloudSdk.h"
#include "platform/core/Display.h"
#include "platform/core/Haptics.h"
#include "platform/core/Image.h"
#include "platform/core/InputSource.h"
#include "platform/core/Log.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/PackagedFiles.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"
#include "player/PlayerController.h"
#include "progress/ProgressStore.h"
#include "progress/SettingsTable.h"
#include "rules/CellKind.h"
#include "rules/Score.h"
#include "rules/Timings.h"

namespace nw {

namespace {
// The level-select panel's own children come before the level buttons.
constexpr std::size_t kFixedLevelSelectChildren = 6;
// The title screen's word that there is no level to play: under the title menu, clear of the
// big title word the status band would cross, small enough for a long folder path.
constexpr float kNoLevelsMessageY = -305.0f;
constexpr float kNoLevelsFontSize = 26.0f;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and start-up

void GameManager::Awake() {
    mainCamera = Camera::Main(scene());
    scene().time().targetFrameRate = services().isAndroid ? 60 : -1;
    if (player) {
        pc = player->GetComponent<PlayerController>();
    }
    levelFileNames.clear();
    um = GetComponent<Menus>();
    em = GetComponent<EggManager>();
    im = GetComponent<ItemManager>();
    ed = GetComponent<EditorManager>();
    bm = GetComponent<BoulderManager>();
}

// The order matters: the record and the level names must be there before the level buttons are
// made from them, and the tile tables must have their size before SplashSetup, whose level load
// writes into them.
void GameManager::Start() {
    ed->CheckForPlayerData();
    ed->BuildLevelList();
    um->SetQuality(playerData.visualQuality);
    gameMusic->SetMute(playerData.muteMusic);
    // While this flag is up ToggleMusic returns at once, so setting the toggle from the record
    // cannot flip the mute that was just applied.
    dontToggleMusic = true;
    um->musicToggle->SetIsOn(!playerData.muteMusic);
    dontToggleMusic = false;
    um->sliderSpeed->SetValue(playerData.speedSliderPosition);
    um->sliderVolume->SetValue(playerData.volumeSliderPosition);
    // Goes through SetCoins so that the stored count is clamped; that also writes it back to the
    // record and asks for a save.
    SetCoins(playerData.coins);
    SetupLevelButtons();
    // Speed and volume are derived from what the sliders now hold, so both sliders must be set
    // from the record first.
    scene().time().timeScale = settings::TimeScaleOf(um->sliderSpeed->value());
    boomBox->SetVolume(settings::VolumeOf(um->sliderVolume->value()));
    curLevelNum = playerData.currentLevel;
    // CanLoadLevel asserts that its number is in the catalogue, so the stored one is brought into
    // range before SplashSetup uses it. With no levels it stays as it is, since TitleLevel tests
    // for the empty list first.
    if (!levelFileNames.empty() &&
        (curLevelNum < 0 || curLevelNum >= static_cast<int>(levelFileNames.size()))) {
        // A progress file from a larger pack: start on the first level rather than past the end.
        services().log->Error("the stored current level " + std::to_string(curLevelNum) +
                              " is not in the catalogue of " +
                              std::to_string(levelFileNames.size()) +
                              " levels; starting at level 1");
        curLevelNum = 0;
    }
    um->xButton->SetActive(playerData.gameCompleted);
    em->CreateEggPool();
    CreateRipplePool();
    CreateBoomPool();
    const auto side = static_cast<std::size_t>(gridSize);
    tiles.assign(side, std::vector<Ref<GameObject>>(side));
    tileBe.assign(side, std::vector<Ref<TileBehaviour>>(side));
    tagMap.assign(side, std::vector<std::string>(side));
    sinkers.clear();
    SplashSetup();
    UpdateCoinText(coins_);
    if (services().isAndroid) {
        StartRoutine(CheckForController());
    }
    StartCloudCheck();
}

void GameManager::StartCloudCheck() {
    if (!services().cloud) {
        return;
    }
    // The completion may run on another thread: it touches nothing but the log.
    Log* log = services().log;
    services().cloud->CheckDependenciesAsync([log](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            log->Error("Could not resolve all cloud services dependencies: " +
                       std::string(DependencyStatusName(status)));
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Play state

void GameManager::EnterPlay() {
    playing = true;
    menuOpen = false;
    inGame = true;
}

void GameManager::LeaveGame() {
    // Leaves playing as it is; callers that also want the board to stand still call PausePlay, as
    // SplashSetup does.
    inGame = false;
}

void GameManager::PausePlay() {
    playing = false;
}

void GameManager::ResumePlay() {
    // On the title screen inGame is false, so closing a menu or a late call there cannot set the
    // bird free.
    if (inGame) {
        playing = true;
    }
}

void GameManager::EndTry() {
    // inGame stays true: the player is still in the game and only this try is over, so the reset
    // that follows counts the next one.
    timing = false;
    playing = false;
}

void GameManager::PauseTimer() {
    timing = false;
}

void GameManager::RunTimer() {
    timing = true;
}

void GameManager::SetMenuOpen(bool open) {
    menuOpen = open;
}

// ---------------------------------------------------------------------------------------------
// Title screen and start of play

void GameManager::SplashSetup() {
    timerCo.Stop();
    timerCountdown.Stop();
    PausePlay();
    // inGame must be false before the level load below: its reset then counts no try, and the
    // LetsGo it schedules returns without starting the clock.
    LeaveGame();
    ShowPlayHud(false);  // after an erase, the title as at start-up
    musicVolumeVar = 1.0f;
    gameMusic->SetVolume(settings::VolumeOf(um->sliderVolume->value()) * musicVolumeVar);
    gameMusic->SetPitch(0.9f);
    if (const std::optional<int> level = TitleLevel()) {
        curLevelNum = *level;
        ed->LoadLevel(levelFileNames[static_cast<std::size_t>(*level)]);
    } else {
        ShowNoLevelsMessage();
    }
    um->ShowMenu(Menus::kTitleMenu);
    um->Ripples();
    // The old routine is stopped first, since SplashSetup runs again after an erase and two of
    // them would turn the camera at double speed.
    rotSplashCo.Stop();
    rotSplashCo = StartRoutine(RotateSplashCam());
    services().display->SetPointerVisible(true);
    StartRoutine(ShortPause());
}

// Prefers the current level, then the first other one that loads. With four levels and a damaged
// number 2 as the current one, it tries 2, 0, 1 and 3. None means that no level can be loaded.
std::optional<int> GameManager::TitleLevel() const {
    if (levelFileNames.empty()) {
        return std::nullopt;
    }
    if (ed->CanLoadLevel(curLevelNum)) {
        return curLevelNum;
    }
    for (int n = 0; n < static_cast<int>(levelFileNames.size()); ++n) {
        // Every check reads the file and logs a refusal, so the current level, already refused
        // above, is not tried twice.
        if (n != curLevelNum && ed->CanLoadLevel(n)) {
            return n;
        }
    }
    return std::nullopt;
}

// Searches upwards only and does not wrap round: a `first` past the last level gives none, which
// NextLevel takes as the end of the game. `first` must not be negative.
std::optional<int> GameManager::PlayableLevelFrom(int first) const {
    for (int n = first; n < static_cast<int>(levelFileNames.size()); ++n) {
        if (ed->CanLoadLevel(n)) {
            return n;
        }
    }
    return std::nullopt;
}

// Start fills the tables with empty references, so their size proves nothing; the corner tile is
// there only once a level has been built.
bool GameManager::HasBoard() const {
    return !tiles.empty() && !tiles.front().empty() && tiles.front().front();
}

void GameManager::ShowNoLevelsMessage() {
    // Without a level there is no board to show; say so plainly on the title screen.
    const std::string where = services().packaged->Location();
    statusTMP->SetText(levelFileNames.empty() ? "No levels were found in " + where + "."
                                              : "No level in " + where + " could be loaded.");
    statusTMP->SetFontSize(kNoLevelsFontSize);
    statusTMP->SetEnabled(true);
    if (GameObject* holder = statusTMP->gameObject().parent()) {
        // ShowStatus slides this holder sideways and leaves it off the centre, so it is put back
        // before the message is shown.
        holder->SetLocalPosition(glm::vec3(0.0f));
        if (GameObject* band = holder->parent()) {
            band->SetLocalPosition(glm::vec3(0.0f, kNoLevelsMessageY, 0.0f));
        }
    }
}

void GameManager::StartGame() {
    // readyForInput is false during the short hold after the title appears, and without a board
    // there is nothing to reset or play on.
    if (!ed->readyForInput || !HasBoard()) {
        return;
    }
    musicVolumeVar = 0.05f;
    gameMusic->SetVolume(settings::VolumeOf(um->sliderVolume->value()) * 0.05f);
    gameMusic->SetPitch(0.45f);
    // Must come before ResetLevel, which shows and counts the try only when inGame is set. The
    // reset pauses play again, and LetsGo resumes it.
    EnterPlay();
    ShowPlayHud(true);
    rotSplashCo.Stop();
    um->CloseMenus(true);
    // ResetLevel turns the camera only on a mirrored board; on a plain one this call alone ends
    // the title screen's rotation at the play angle.
    ResetCameraRotation();
    ResetLevel();
}

// The timer, the egg icons and the try counter belong to play, not to the title screen.
void GameManager::ShowPlayHud(bool shown) {
    gameHandle->SetActive(shown);
    if (GameObject* triesCounter = triesTMP->gameObject().parent()) {
        triesCounter->SetActive(shown);
    }
}

void GameManager::ToggleMusic() {
    if (dontToggleMusic) {
        return;
    }
    gameMusic->SetMute(!gameMusic->mute());
    // Only the record changes here; the choice reaches the progress file with the next save.
    playerData.muteMusic = gameMusic->mute();
}

Routine GameManager::RotateSplashCam() {
    splashRotationAngle = 315.0f;
    // Never ends by itself: StartGame and SplashSetup stop it through rotSplashCo.
    while (true) {
        splashRotationAngle -= splashRotationSpeed * time().deltaTime;
        if (splashRotationAngle < 0.0f) {
            splashRotationAngle = 360.0f;  // the part below 0 is dropped, not carried
        }
        camHandle->SetLocalEulerAngles(glm::vec3(-45.0f, splashRotationAngle, 0.0f));
        co_await NextFrame{};
    }
}

Routine GameManager::ShortPause() {
    ed->readyForInput = false;
    co_await WaitForSeconds{rules::kTitleInputHold};
    ed->readyForInput = true;
}

Routine GameManager::ResetCoolDown() {
    // ResetLevel does nothing while this is set. StartTimer starts the routine, so a reset is
    // refused during the first second of a try unless the caller clears the flag first, as
    // BuildLevel and LevelEnded do.
    postResetDelay = true;
    co_await oneSecondDelay;
    postResetDelay = false;
}

Routine GameManager::CheckForController() {
    while (true) {
        CheckForGamepadControllers();
        co_await controllerCheckDelay;
    }
}

void GameManager::CheckForGamepadControllers() {
    // Off the title screen only: there the touch controls and the haptics are left as they were.
    if (!inGame) {
        return;
    }
    const int gamepads = services().input->GamepadCount(pc->gamepadPlayer);
    gamepadController = gamepads > 0;
    services().haptics->SetEnabled(gamepads <= 0);
    // With a menu open the touch controls are left alone; a gamepad plugged in meanwhile takes
    // effect on them at the first check after it closes.
    if (!menuOpen) {
        um->touchControls->SetActive(!gamepadController);
    }
}

// ---------------------------------------------------------------------------------------------
// Board construction

void GameManager::BuildLevel() {
    // Needs levelData filled with a checked level and curLevelNum set to its number: the floor
    // material and the tile brushes are used as indexes without a test, and the try count is read
    // from that level's record.
    DestroyOldLevel();
    mainCamera->SetOrthographicSize(static_cast<float>(levelData.cameraZoom));
    ResetCameraRotation();
    ed->floorRndr->SetMaterial(ed->floorMaterials[static_cast<std::size_t>(levelData.floorMatID)]);
    camHandle->SetLocalPosition(glm::vec3(static_cast<float>(flipCameraX(levelData.camNudgeX)),
                                          0.0f, static_cast<float>(levelData.camNudgeZ)));
    PopulateTileArray();
    im->CreateItems();
    const int storedTries = (*playerData.levelInfo)[static_cast<std::size_t>(curLevelNum)].tries;
    // A stored 0 means the level was never tried, and its first try is number 1. A stored 3 shows
    // 3 again, so leaving a level and coming back does not add a try.
    tries = storedTries == 0 ? 1 : storedTries;
    // A cool-down left from the previous level would make ResetLevel return at once and leave the
    // new board without its starting state.
    postResetDelay = false;
    ResetLevel();
}

void GameManager::DestroyOldLevel() {
    // Counting upwards works because destroyed objects stay in the child list until the end of the
    // frame. Tiles of the new level are added to the same parent afterwards, so this must run
    // before PopulateTileArray.
    for (std::size_t i = 0; i < gridHandle->childCount(); ++i) {
        gridHandle->child(i).Destroy();
    }
}

void GameManager::PopulateTileArray() {
    // Everything PlaceTile collects is emptied first: references to the old level's tiles, logs
    // and boulders, and the count of grass tiles.
    startTileFound = false;
    bm->ClearBoulderList();
    logBe.clear();
    for (auto& column : tiles) {
        std::fill(column.begin(), column.end(), Ref<GameObject>());
    }
    for (auto& column : tileBe) {
        std::fill(column.begin(), column.end(), Ref<TileBehaviour>());
    }
    bonusSeeds = 0;
    const TileGrid& grid = *levelData.tileData;
    for (int i = 0; i < grid.width; ++i) {
        for (int j = 0; j < grid.height; ++j) {
            // Only the column is mirrored, so the tables, the tile names and the positions all use
            // the board as the player sees it, and no later code has to flip a tile again.
            PlaceTile(FlipX(i), j, grid.at(i, j));
        }
    }
    if (!startTileFound) {
        // A level without a start tile puts the bird on tile 4, 4.
        pc->startX = 4;
        pc->startY = 4;
    }
    // bonusSeeds now holds the number of grass tiles. Without grass there is no percentage to
    // earn, so the step is not computed and the label is hidden.
    if (bonusSeeds > 0) {
        percentStep = rules::PercentStep(bonusSeeds);
        percentTMP->SetEnabled(true);
    } else {
        percentTMP->SetEnabled(false);
    }
    // Has to wait until the last tile is placed, when boulderBeList holds every boulder of the
    // level.
    bm->ChangeTagsUnderBoulders();
}

void GameManager::PlaceTile(int x, int y, int brush) {
    // The brush indexes the template array directly; the loader checks levels against this array's
    // size before they get here.
    const Template& tileTemplate = *ed->tileTemplateArray[static_cast<std::size_t>(brush)];
    const float height = gridHandle->localPosition().y;
    const glm::vec3 position(static_cast<float>(x * spacing), height,
                             static_cast<float>(y * spacing));
    GameObject& tile = scene().Instantiate(tileTemplate, gridHandle.get());
    tile.SetWorldPosition(position);
    tile.SetLocalEulerAngles(glm::vec3(0.0f));
    const auto cx = static_cast<std::size_t>(x);
    const auto cy = static_cast<std::size_t>(y);
    tiles[cx][cy] = tile;
    // The template's tag is kept apart from the tile because a tile's own tag may change during a
    // try; ResetSunkenTiles restores it from here.
    tagMap[cx][cy] = tileTemplate.root().tag();
    tile.SetName("tile_" + TwoDigits(x) + "_" + TwoDigits(y));
    // The tag is dereferenced without a test, so every tile template must carry a tag that TileTag
    // knows.
    const rules::Tag tag = *TileTag(&tile);
    if (tag == rules::Tag::Pad) {
        if (auto* pad = tile.GetComponent<PadBehaviour>()) {
            pad->x = x;
            pad->y = y;
        }
    }
    if (tag == rules::Tag::Grass) {
        // Each grass tile counts towards the percentage, and only grass gets an entry in tileBe;
        // elsewhere the entry stays empty, which ResetSunkenTiles uses to tell them apart.
        ++bonusSeeds;
        auto* grass = tile.GetComponent<TileBehaviour>();
        assert(grass && "a grass tile template carries a TileBehaviour");
        tileBe[cx][cy] = grass;
        grass->x = x;
        grass->y = y;
    } else if (tag == rules::Tag::Target) {
        targetX = x;
        targetY = y;
        targetAnimator = tile.GetComponent<Animator>();
    } else if (tag == rules::Tag::Log) {
        auto* log = tile.GetComponent<LogBehaviour>();
        assert(log && "a log tile template carries a LogBehaviour");
        log->x = x;
        log->y = y;
        log->animator = tile.GetComponent<Animator>();
        // Listed so that ResetLogs can reach every log without searching the board.
        logBe.emplace_back(log);
    } else if (tag == rules::Tag::Start) {
        pc->startX = x;
        pc->startY = y;
        startTileFound = true;
    } else if (tag == rules::Tag::Boulder) {
        PlaceBoulder(tile, x, y, position);
    }
}

void GameManager::PlaceBoulder(GameObject& tile, int x, int y, const glm::vec3& position) {
    if (tile.childCount() > 1) {
        // The boulder is made below as an object of its own under the grid, so this child of the
        // tile is switched off.
        tile.child(1).SetActive(false);
    }
    GameObject& boulder = scene().Instantiate(*bm->boulderModel, gridHandle.get());
    boulder.SetWorldPosition(position);
    boulder.SetLocalEulerAngles(glm::vec3(0.0f));
    auto* behaviour = boulder.GetComponent<BoulderBehaviour>();
    assert(behaviour && "the boulder model carries a BoulderBehaviour");
    // startX and startY keep the place the level gives the boulder, while x and y hold the current
    // one; they begin equal.
    behaviour->startX = behaviour->x = x;
    behaviour->startY = behaviour->y = y;
    behaviour->boulderGO = boulder;
    behaviour->oldTag = rules::TagName(rules::kGroundUnderBoulder);
    bm->boulderBeList.emplace_back(behaviour);
}

std::string GameManager::TwoDigits(int value) {
    std::string digits = std::to_string(value);
    // Pads one digit with a zero: 7 gives "07" and 12 stays "12".
    return digits.size() < 2 ? "0" + digits : digits;
}

void GameManager::ResetCameraRotation() {
    // The angle and inputRotationIndex belong together: 315 goes with index 0 here, 45 with index
    // 3 in ResetLevel. Changing one without the other would turn the controls against the view.
    pc->camRotation = 315.0f;
    camHandle->SetLocalEulerAngles(glm::vec3(-45.0f, 315.0f, 0.0f));
    pc->inputRotationIndex = 0;
}

int GameManager::FlipX(int x) const {
    // Mirrors the ten columns 0 to 9, so 2 becomes 7 and 7 becomes 2.
    return playerData.flipX ? 9 - x : x;
}
int GameManager::FlipBirdX(int x) const {
    // Mirrors a heading in degrees: 90 becomes 270, and 0 becomes 360, which is the same heading.
    return playerData.flipX ? 360 - x : x;
}
int GameManager::flipCameraX(int x) const {
    // Mirrors the camera's shift about 80: 60 becomes 100, and 80 stays where it is.
    return playerData.flipX ? 160 - x : x;
}

// ---------------------------------------------------------------------------------------------
// The reset of a try

void GameManager::ResetLevel() {
    if (postResetDelay) {
        return;
    }
    // Sinking must stop before ResetSunkenTiles restores the tiles, or a routine still running
    // would take a restored tile down again.
    StopSinking();
    eggFlashCo.Stop();
    pc->StopMovementRoutines();  // a hop of the last try would carry the bird off the start
    timerCo.Stop();  // the last try's clock could still run out before LetsGo starts a new one
    PausePlay();
    percent = rules::StartPercent(bonusSeeds);
    statusTMP->SetEnabled(false);
    seedsTMP->SetEnabled(levelData.hasSeeds);
    em->eggsLost = 0;
    em->collectedEggCount = 0;
    em->collectedInOrder = 0;
    pc->bonusCounter = 0;
    im->itemCounter = 0;
    im->EndCrownItem();  // before the seeds are emptied, which the crown would keep
    ResetSunkenTiles();
    pc->oldSeedCount = 0;  // seeds put aside under the crown belong to the try that ends
    em->ResetEggPositions();
    im->ResetItems();
    pc->x = pc->startX;
    pc->y = pc->startY;
    player->SetLocalPosition(TilePosition(pc->startX, pc->startY));
    pc->playerModelTrans->SetLocalEulerAngles(
        glm::vec3(0.0f, static_cast<float>(FlipBirdX(levelData.startRot)), 0.0f));
    // A mirrored board is seen from 45 degrees instead of 315. On a plain board the camera is not
    // touched, so a view the player has turned survives the reset.
    if (playerData.flipX) {
        camHandle->SetLocalEulerAngles(glm::vec3(-45.0f, 45.0f, 0.0f));
        pc->camRotation = 45.0f;
        levelData.camRotation = 45;
        pc->inputRotationIndex = 3;
    }
    pc->PlayerHasEgg(false);
    pc->playerDead = false;
    pc->moving = false;
    pc->inside = false;  // the start tile is never inside a log
    pc->accessAnimator->SetBool("halo", false);
    pc->accessAnimator->SetBool("crown", infiniteSeeds);  // a crown hidden in a log shows again
    // Tested only in the game, so a title screen without coins does not wait. SetCoins clears the
    // flag and resets again as soon as there is a coin.
    waitingForCoins = inGame && coins_ <= 0;
    if (waitingForCoins) {
        // Without a coin no try runs: nothing is timed or counted until a video brings coins.
        timerCo.Stop();
        timerCountdown.Stop();
        PauseTimer();
        timerTime = 0.0f;
        um->timerImage->SetFillAmount(1.0f);
        um->timerImage->SetColor(timerLerpColors[0]);
    }
    if (inGame) {
        UpdateSeedsText(pc->seeds);
        if (!waitingForCoins) {
            // `tries` holds the number the next reset will show: with 3 here, 3 is shown and
            // stored and `tries` becomes 4. Code that wants the try now on the screen must use
            // tries - 1, as DemoPlayer does.
            UpdateTriesText(tries);
            ++tries;
        }
        UpdatePercentText(0);
        em->savedInOrder = true;
    }
    if (targetAnimator) {
        targetAnimator->SetBool("Ready", false);
    }
    pc->animator->Play("Player_idle");
    ResetLogs();
    // Comes after ResetSunkenTiles, which has by then given every tile its original tag back.
    bm->ResetBoulderPositions();
    // Play stays paused until this call fires, which gives the board a moment to be seen at its
    // start.
    Invoke(
        "LetsGo", [this] { LetsGo(); }, rules::kPlayAfterReset);
    if (coins_ <= 0) {
        um->ShowMenu(Menus::kOutOfCoinsMenu);
    }
}

void GameManager::LetsGo() {
    // The call was scheduled by a reset and the state may have changed since: the title may be
    // showing, or the try may be waiting for a coin. In the second case the reset from SetCoins
    // schedules another LetsGo.
    if (!inGame || waitingForCoins) {
        return;
    }
    ResumePlay();
    eggFlashCo = StartRoutine(em->EggFlash());
    StartTimer();
}

glm::vec3 GameManager::TilePosition(int x, int y) const {
    return glm::vec3(static_cast<float>(spacing * x), 0.0f, static_cast<float>(spacing * y));
}

void GameManager::ResetLogs() {
    for (const Ref<LogBehaviour>& log : logBe) {
        if (log && log->animator) {
            log->animator->SetBool("timber", false);
            log->fallen = false;
        }
        if (log) {
            // A reset during a fall must not leave the bird's input held or eggs listed for a
            // later fall: the fall clip that would release them may never run to its end.
            log->eggSplatList.clear();
        }
    }
    pc->movingParts = false;
}

void GameManager::StartSinkTile() {
    TileBehaviour* grass =
        tileBe[static_cast<std::size_t>(pc->x)][static_cast<std::size_t>(pc->y)].get();
    assert(grass && "sinking starts on a grass tile");
    // Each sinking tile has its own routine, and all are kept because the bird can leave several
    // tiles going down at once; StopSinking ends them together.
    sinkers.push_back(StartRoutine(grass->SinkTile()));
}

void GameManager::StopSinking() {
    for (Co& sinker : sinkers) {
        sinker.Stop();
    }
    sinkers.clear();
}

void GameManager::ResetSunkenTiles() {
    for (int i = 0; i < gridSize; ++i) {
        for (int j = 0; j < gridSize; ++j) {
            const auto ci = static_cast<std::size_t>(i);
            const auto cj = static_cast<std::size_t>(j);
            if (GameObject* tile = tiles[ci][cj].get()) {
                // Puts back the tag the tile was placed with, so whatever the last try turned it
                // into no longer counts.
                tile->SetTag(tagMap[ci][cj]);
                if (rules::TagNamed(tagMap[ci][cj]) == rules::Tag::Pad) {
                    // Else a dip of the last try would still take the pad under in this one.
                    if (auto* pad = tile->GetComponent<PadBehaviour>()) {
                        pad->StopDip();
                    }
                }
                // Filled for grass tiles only, so other tiles get their tag back and nothing more.
                if (TileBehaviour* grass = tileBe[ci][cj].get()) {
                    if (tile->childCount() > 0) {
                        tile->child(0).SetLocalScale(glm::vec3(1.0f));
                    }
                    grass->tileScale = 1.0f;
                    grass->tileSunk = false;
                    grass->visited = false;
                    grass->hasSeed = levelData.hasSeeds;
                    if (grass->animator) {
                        grass->animator->Play("Seed_idle");
                    }
                }
            }
        }
    }
    // With infinite seeds the count is carried over from try to try.
    if (!infiniteSeeds) {
        pc->seeds = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// The try timer

void GameManager::StartTimer() {
    // A second Timer would add to the same timerTime, and the time would run out twice as fast.
    timerCo.Stop();
    timerTime = 0.0f;
    RunTimer();
    timerCo = StartRoutine(Timer());
    // One cool-down at a time: the last try's would end this one's first second early.
    coolDownCo.Stop();
    coolDownCo = StartRoutine(ResetCoolDown());
}

Routine GameManager::Timer() {
    // Integer division: a limit that does not divide 360 turns the needle in whole degrees.
    const int degreesPerSecond = -360 / universalTimer;
    // The needle marks the best time on the dial. With a limit of 50 the step is -360 / 50 = -7
    // degrees, so a best time of 10 seconds stands at -70.
    const float bestTime = (*playerData.levelInfo)[static_cast<std::size_t>(curLevelNum)].bestTime;
    timerBestTimeNeedle->SetLocalEulerAngles(
        glm::vec3(0.0f, 0.0f, bestTime * static_cast<float>(degreesPerSecond)));
    // The countdown begins three seconds before the end, as a share of the limit: for 60 seconds
    // at 57 / 60 = 0.95. The flag lets it start only once, though the test stays true in each
    // later frame.
    bool countingDown = false;
    const float countDown =
        static_cast<float>(universalTimer - 3) / static_cast<float>(universalTimer);
    while (true) {
        if (timerTime >= 1.0f) {
            // The reset follows as after a death, so a last coin spent here opens the
            // out-of-coins menu at the reset.
            SayTimeIsUp();
            co_await WaitForSeconds{1.5f};
            // ResetLevel stops timerCo, which is this routine, so nothing may follow it here but
            // the return.
            ResetLevel();
            co_return;
        }
        // The routine keeps running while a menu is open or the timer is paused, but timerTime
        // stands still, so the try goes on from the same point.
        if (timing && !menuOpen) {
            const Color color = Color::Lerp(timerLerpColors[0], timerLerpColors[1], timerTime);
            um->timerImage->SetColor(color);
            triesTMP->SetFaceColor(color.ToColor32());
            um->timerImage->SetFillAmount(1.0f - timerTime);
            // timerTime is a share of the limit, not seconds: with a limit of 60, 30 seconds of
            // play bring it to 0.5, and 1 means the time is up.
            timerTime += time().deltaTime / static_cast<float>(universalTimer);
            if (!countingDown && timerTime > countDown) {
                countingDown = true;
                timerCountdown = StartRoutine(CountDown());
            }
        }
        co_await NextFrame{};
    }
}

Routine GameManager::CountDown() {
    for (int i = 0; i < 3; ++i) {
        // An open menu silences the beep but does not hold up the count: that beep is lost, not
        // played later.
        if (!menuOpen) {
            boomBox->PlayOneShot(timer, 1.0f);
            StartRoutine(PopUiImage(um->timerImage));
        }
        co_await oneSecondDelay;
    }
}

// Time is up: the try stops, the screen says so, and the coin goes.
void GameManager::SayTimeIsUp() {
    // Clears timing and playing, so neither the clock nor the bird moves on while the message is
    // shown.
    EndTry();
    statusTMP->SetText("TIME'S UP!");
    SetCoins(coins_ - 1);
    // An older message still sliding would move the same holder and hide the label too early.
    statusCo.Stop();
    statusCo = StartRoutine(ShowStatus());
}

void GameManager::PopTimerOnReset() {
    StartRoutine(PopUiText(levelTMP));
    StartRoutine(PopUiImage(um->timerImage));
}

// ---------------------------------------------------------------------------------------------
// Death, level end and progression

void GameManager::PlayerDead() {
    // Only the first death of a try counts; another hit would restart the wait and cost a second
    // coin. ResetLevel clears the flag for the next try.
    if (pc->playerDead) {
        return;
    }
    deathCo.Stop();
    deathCo = StartRoutine(DeathAndReset());
}

Routine GameManager::DeathAndReset() {
    pc->animator->SetTrigger("Dead");
    PausePlay();
    pc->playerDead = true;
    PauseTimer();
    timerTime = 0.0f;
    statusTMP->SetText("TRY AGAIN! :D");
    // The coin goes before the wait, unlike in LevelEnded, so SettleEndingTry may stop this
    // routine without charging for it.
    SetCoins(coins_ - 1);
    statusCo.Stop();
    statusCo = StartRoutine(ShowStatus());
    co_await WaitForSeconds{rules::kDeathToReset};
    if (demo && demo->Running()) {
        demo->End();  // puts the seeds and the coin back and resets
        co_return;
    }
    if (!playerData.gameCompleted && !infiniteSeeds) {
        pc->seeds = 0;
    }
    pc->oldSeedCount = 0;
    ResetLevel();
}

Routine GameManager::LevelEnded(int messageNumber) {
    // The level is over, so the last beeps of the countdown must not sound over its message.
    timerCountdown.Stop();
    // 0 is a lost try, 1 a win and 2 a perfect win. Another number keeps the old text and, after
    // the wait, leads to neither a reset nor a next level.
    switch (messageNumber) {
        case 0:
            statusTMP->SetText("Try Again!");
            PausePlay();
            break;
        case 1:
            statusTMP->SetText("Well Done! :)");
            break;
        case 2:
            statusTMP->SetText("Perfect! :)");
            break;
        default:
            break;
    }
    statusCo.Stop();
    statusCo = StartRoutine(ShowStatus());
    co_await WaitForSeconds{rules::kLevelEndToNext};
    if (demo && demo->Running()) {
        demo->End();  // the demo's win or loss is nobody's: the try starts again as it was
        co_return;
    }
    if (messageNumber == 0) {
        // A level lost within the first second would otherwise meet the cool-down, and ResetLevel
        // would refuse to run.
        postResetDelay = false;
        SetCoins(coins_ - 1);
        ResetLevel();
    } else if (messageNumber == 1 || messageNumber == 2) {
        NextLevel();
    }
}

Routine GameManager::ShowStatus() {
    statusTMP->SetEnabled(true);
    GameObject* holder = statusTMP->gameObject().parent();
    // Half the screen width is the starting distance: on a width of 1920 the message comes in from
    // 960, reaches the centre at i = 1, and later leaves to the left.
    const float statusX = static_cast<float>(services().display->width() / 2);
    constexpr float speed = 8.0f;
    float i = 0.0f;
    // At speed 8 the slide to 1.1 takes about 0.14 s of game time.
    while (i < 1.1f) {
        holder->SetLocalPosition(glm::vec3(statusX - statusX * i, 0.0f, 0.0f));
        i += time().deltaTime * speed;
        co_await waitForUpdate;
    }
    co_await oneSecondDelay;
    i = 0.0f;
    while (i < 1.1f) {
        holder->SetLocalPosition(glm::vec3(-i * statusX, 0.0f, 0.0f));
        i += time().deltaTime * speed;
        co_await waitForUpdate;
    }
    statusTMP->SetEnabled(false);
}

void GameManager::NextLevel() {
    // Everything written through this reference belongs to the level just won, so it has to happen
    // before curLevelNum moves on.
    LevelInfo& record = (*playerData.levelInfo)[static_cast<std::size_t>(curLevelNum)];
    record.done = true;
    // Only a better result replaces the stored one, so playing a level again cannot lower it.
    if (percent > record.percent) {
        record.percent = percent;
    }
    if (GameObject* button = LevelButton(curLevelNum)) {
        // GetMedalColor reads the record of curLevelNum, so it needs both the new percentage and
        // the old level number.
        button->GetComponent<Image>()->SetColor(
            um->starredButtonColors[static_cast<std::size_t>(GetMedalColor())]);
        if (button->childCount() > 1) {
            if (auto* plus = button->child(1).GetComponent<Image>()) {
                plus->SetEnabled(record.plus);
            }
        }
    }
    // A level that cannot be loaded is passed over; with none after it the game is finished.
    const int levelCount = static_cast<int>(levelFileNames.size());
    // The level count stands for "no level left". With 20 levels and number 19 damaged, winning 18
    // gives 20 and the game is finished.
    curLevelNum = PlayableLevelFrom(curLevelNum + 1).value_or(levelCount);
    if (curLevelNum == levelCount) {
        int menu = Menus::kCompletedAgainMenu;
        // gameCompleted still tells whether the game had been finished before this win; it is set
        // further down, so the crown is handed out here only the first time.
        if (!playerData.gameCompleted) {
            im->EndCrownItem();  // else the toggle would take the item's crown off
            pc->ToggleTinyCrownOfLegend();
            um->xButton->SetActive(true);  // the crown comes off without a gamepad too
            menu = Menus::kCompletedMenu;
        }
        curLevelNum = PlayableLevelFrom(0).value_or(0);  // the level just won, at the latest
        playerData.currentLevel = curLevelNum;
        playerData.gameCompleted = true;
        // Finishing the game switches between the plain and the mirrored boards. It must come
        // before the load, because BuildLevel places the tiles by it.
        playerData.flipX = !playerData.flipX;
        pc->seeds = 0;
        pc->oldSeedCount = 0;
        ed->SavePlayerData();
        ed->LoadLevel(levelFileNames[static_cast<std::size_t>(curLevelNum)]);
        // Comes after the load, which closes the menus when it succeeds and would take this one
        // away too.
        um->ShowMenu(menu);
        return;
    }
    if (GameObject* next = LevelButton(curLevelNum)) {
        next->GetComponent<Button>()->SetInteractable(true);
    }
    // Only ever raised: with 12 stored, winning level 3 again moves the board to 4 but keeps
    // levels up to 12 unlocked.
    if (playerData.currentLevel < curLevelNum) {
        playerData.currentLevel = curLevelNum;
    }
    ed->SavePlayerData();
    ed->LoadLevel(levelFileNames[static_cast<std::size_t>(curLevelNum)]);
}

// Brings a try that is already decided to its end before another level is loaded. It must be
// called while curLevelNum is still the level of that try, since NextLevel records the win under
// that number.
void GameManager::SettleEndingTry() {
    deathCo.Stop();  // its coin is spent; the load brings the reset
    if (em->failedTryCo.Running()) {
        em->failedTryCo.Stop();
        // LevelEnded takes a lost try's coin only after its wait, so stopping it early would make
        // the loss free; the coin is taken here instead.
        SetCoins(coins_ - 1);
    }
    if (pc->nextLevelCo.Running()) {
        pc->nextLevelCo.Stop();
        NextLevel();  // the win is recorded for the level that was won, the next one unlocked
    }
}

GameObject* GameManager::LevelButton(int levelNumber) const {
    // Level 0 is child 6 of the panel. The test for a negative number is needed as well as the
    // upper one: -1 would wrap round to index 5, one of the panel's own children.
    const std::size_t index = static_cast<std::size_t>(levelNumber) + kFixedLevelSelectChildren;
    if (!levelButtonHandle || levelNumber < 0 || index >= levelButtonHandle->childCount()) {
        return nullptr;
    }
    return &levelButtonHandle->child(index);
}

// ---------------------------------------------------------------------------------------------
// HUD

void GameManager::UpdateCoinText(int koins) {
    coinTMP->SetText("{0}", koins);
    StartRoutine(PopUiText(coinTMP));
}

void GameManager::UpdateSeedsText(int seeds) {
    // 98 is the last count written as a number; from 99 on a plus sign stands in its place.
    if (seeds < 99) {
        seedsTMP->SetText("{0}", seeds);
    } else {
        seedsTMP->SetText("+");
    }
    StartRoutine(PopUiText(seedsTMP));
}

void GameManager::UpdateTriesText(int triesToShow) {
    // Also stores the number in the level's record, where BuildLevel finds it again at the next
    // load.
    triesTMP->SetText("{0}", triesToShow);
    StartRoutine(PopUiText(triesTMP));
    (*playerData.levelInfo)[static_cast<std::size_t>(curLevelNum)].tries = triesToShow;
}

void GameManager::UpdatePercentText(int percentToShow) {
    percentTMP->SetText("{0}%", percentToShow);
    StartRoutine(PopUiText(percentTMP));
}

namespace {
// The pop: nearly twice the size, back to normal in a tenth of a second of game time.
template <class Element>
Routine Pop(Ref<Element> element, const Time& time, WaitForEndOfFrame endOfFrame) {
    constexpr float popSpeed = 10.0f;
    float i = 0.0f;
    do {
        // Advanced before it is used, so the pop never shows the full double size: at 60 frames a
        // second the first factor is about 1.83. The last pass has i at 1 or more and a factor of
        // exactly 1, so the element ends at its normal size.
        i += time.deltaTime * popSpeed;
        const float factor = 1.0f + (2.0f - 1.0f) * std::clamp(1.0f - i, 0.0f, 1.0f);
        // Tested in each frame because the element may be destroyed while the routine waits.
        if (element) {
            element->gameObject().SetLocalScale(glm::vec3(factor, factor, 1.0f));
        }
        co_await endOfFrame;
    } while (i < 1.0f);
}
}  // namespace

Routine GameManager::PopUiText(Ref<TextLabel> popThis) {
    // Not a routine itself: it only hands on the one Pop returns, which keeps a reference to the
    // time object across its waits.
    return Pop(popThis, time(), waitForUpdate);
}

Routine GameManager::PopUiImage(Ref<Image> popThis) {
    return Pop(popThis, time(), waitForUpdate);
}

// ---------------------------------------------------------------------------------------------
// Effect pools

void GameManager::CreateRipplePool() {
    ripplePool.clear();
    for (int i = 0; i < ripplePoolCount; ++i) {
        // All rings are made once and stay inactive; Ripple takes them in turn instead of creating
        // new ones during play.
        ripplePool.emplace_back(MakePooled(*ripple));
    }
}

void GameManager::CreateBoomPool() {
    boomPool.clear();
    for (int i = 0; i < boomPoolCount; ++i) {
        boomPool.emplace_back(MakePooled(*boom));
    }
}

GameObject& GameManager::MakePooled(const Template& effect) {
    GameObject& pooled =
        scene().Instantiate(effect, spriteHandle.get(), gridHandle->localPosition());
    pooled.SetLocalEulerAngles(glm::vec3(0.0f));
    // Pooled effects wait switched off until Ripple or Boom places one and switches it on.
    pooled.SetActive(false);
    return pooled;
}

void GameManager::Ripple(int x, int y, float size) {
    if (x == targetX && y == targetY) {
        return;  // the nest never ripples
    }
    GameObject& ring = *ripplePool[static_cast<std::size_t>(ripplePoolIndex)];
    // A smaller ring is shifted along both axes: size 1 gives no offset, size 0.2 gives 0.8 * 7.5
    // = 6.
    const float offset = (1.0f - size) * 7.5f;
    ring.SetLocalPosition(glm::vec3(static_cast<float>(x * spacing) + offset, 0.0f,
                                    static_cast<float>(y * spacing) + offset));
    ring.SetLocalScale(glm::vec3(size, 1.0f, size));
    ring.SetActive(true);
    // Goes round the pool, so the ring used longest ago is taken next even if it is still showing.
    ripplePoolIndex = ripplePoolIndex + 1 > ripplePoolCount - 1 ? 0 : ripplePoolIndex + 1;
}

void GameManager::ShowSettingsMenu() {
    um->ShowMenu(Menus::kSettingsMenu);
}

void GameManager::ShowLevelSelectMenu() {
    um->ShowMenu(Menus::kLevelSelectMenu);
}

void GameManager::Boom() {
    GameObject& splash = *boomPool[static_cast<std::size_t>(boomPoolIndex)];
    // Position and turn are copied when the splash starts, so it stays where the bird was if the
    // bird is moved meanwhile.
    splash.SetWorldPosition(pc->playerModelTrans->worldPosition());
    splash.SetLocalEulerAngles(pc->playerModelTrans->localEulerAngles());
    splash.SetActive(true);
    boomPoolIndex = boomPoolIndex + 1 > boomPoolCount - 1 ? 0 : boomPoolIndex + 1;
}

Routine GameManager::RandomRipples() {
    Random& random = *services().random;
    // Runs without an end of its own, so whoever starts it must stop it.
    while (true) {
        const int x = random.Range(0, 10);
        const int y = random.Range(0, 10);
        const float size = random.Range(0.1f, 0.3f);
        Ripple(x, y, size);
        co_await WaitForSeconds{0.1f};
    }
}

// ---------------------------------------------------------------------------------------------
// Coins and level select

void GameManager::SetCoins(int value) {
    // The progress file keeps no more than the ceiling; more would be repaired at the next start.
    const int before = coins_;
    // Spending with no coins left stays at 0, and the change shown below is then 0 as well, so no
    // "-1" appears.
    coins_ = std::clamp(value, 0, ProgressStore::kCountCeiling);
    UpdateCoinText(coins_);
    if (coins_ < before) {
        coinSpentCo.Stop();
        coinSpentCo = StartRoutine(PopCoinSpent(before - coins_));
    }
    playerData.coins = coins_;
    // Every change of coins asks for a save at once; while a demo runs SavePlayerData turns it
    // down.
    ed->SavePlayerData();
    if (waitingForCoins && coins_ > 0) {
        waitingForCoins = false;
        ResetLevel();  // the try that waited for a coin begins
    }
}

// "-1" beside the coin counter, rising and fading for a second of game time.
Routine GameManager::PopCoinSpent(int spent) {
    if (!coinSpentTMP) {
        co_return;
    }
    constexpr float kRise = 28.0f;
    constexpr float kSeconds = 1.0f;
    Ref<TextLabel> label = coinSpentTMP;
    label->SetText("-{0}", spent);
    label->SetEnabled(true);
    Color32 face = label->faceColor();
    for (float t = 0.0f; t < 1.0f; t += time().deltaTime / kSeconds) {
        label->gameObject().SetLocalPosition(glm::vec3(0.0f, kRise * t, 0.0f));
        // The label stays fully opaque for the first third and then fades: at t = 0.5 the share is
        // 0.75, which gives an alpha of 191.
        face.a = static_cast<std::uint8_t>(255.0f * std::clamp(1.5f - 1.5f * t, 0.0f, 1.0f));
        label->SetFaceColor(face);
        co_await waitForUpdate;
    }
    label->SetEnabled(false);
}

void GameManager::SetupLevelButtons() {
    // The buttons are added in catalogue order behind the panel's own children, which is the order
    // LevelButton counts on.
    for (std::size_t n = 0; n < levelFileNames.size(); ++n) {
        const int lNum = static_cast<int>(n);
        GameObject& made = scene().Instantiate(*levelButton, levelButtonHandle.get());
        Ref<EditorManager> editor = ed;
        auto* button = made.GetComponent<Button>();
        // The number and the reference are captured by value because the loop's variables are gone
        // when the button is pressed.
        button->AddListener([editor, lNum] {
            if (editor) {
                editor->LoadLevelNumber(lNum);
            }
        });
        // With currentLevel at 4, the buttons labelled 1 to 5 can be pressed; once the game has
        // been finished, all of them can.
        button->SetInteractable(lNum <= playerData.currentLevel || playerData.gameCompleted);
        made.child(0).GetComponent<TextLabel>()->SetText("{0}", lNum + 1);
        // The catalogue is limited to the number of level records, so n always has one.
        const LevelInfo& record = (*playerData.levelInfo)[n];
        if (record.done) {
            made.child(1).GetComponent<Image>()->SetEnabled(record.plus);
            const int medal = rules::MedalOfWholePercent(record.percent);
            made.GetComponent<Image>()->SetColor(
                um->starredButtonColors[static_cast<std::size_t>(medal)]);
        }
    }
}

int GameManager::GetMedalColor() const {
    // Uses the best result stored for the current level, not the percentage of the try just
    // played.
    const float best = (*playerData.levelInfo)[static_cast<std::size_t>(curLevelNum)].percent;
    return rules::MedalOfBest(best);
}

}  // namespace nw
