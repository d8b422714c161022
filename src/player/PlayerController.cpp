/*
 * Turns button presses into moves of the bird over the board and plays out what each landing
 * causes. Each frame Update lets GetInput read the presses; a direction goes through StepAttempt,
 * which tries the step on x and y, asks the step rules for a verdict and has MovingOrDashing
 * commit it or take it back. Hops, dashes and camera turns then run as routines over several
 * frames, with moving and movingParts holding back further presses until they clear. On arrival
 * FloorCollisionCheck acts on the tile, which can lead on to VisitGrass, DeliverEgg and ScoreCalc.
 * The board coordinates change when a move sets off, while the bird's position follows frame by
 * frame.
 */
#include "player/PlayerController.h"

#include <cassert>
#include <cmath>

#include "board/BoulderManager.h"
#include "board/EggBehaviour.h"
#include "board/EggManager.h"
#include "board/ItemManager.h"
#include "board/LogBehaviour.h"
#include "board/PadBehaviour.h"
#include "board/TileBehaviour.h"
#include "board/TileTags.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Haptics.h"
#include "platform/core/Image.h"
#include "platform/core/InputSource.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Slider.h"
#include "player/DemoInput.h"
#include "player/Game.h"
#include "progress/SettingsTable.h"
#include "rules/BoardStep.h"
#include "rules/Landing.h"
#include "rules/Score.h"
#include "rules/Seeds.h"
#include "rules/StepRules.h"
#include "rules/Timings.h"

namespace nw {

namespace {

// The player's press, or while a "Show me" demo runs the demo's.
bool Pressed(const Ref<DemoInput>& demo, const Services& services, Action action) {
    // ControlsInput is asked rather than Running, because it also covers the frame in which the
    // demo ends; the player's own press cannot slip in there. Without an input source the answer
    // is simply no press.
    if (demo && demo->ControlsInput()) {
        return demo->Pressed(action);
    }
    return services.input && services.input->GetButtonDown(action);
}

// The angle from `from` to `to` the shorter way round, in (-180, 180].
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of the difference, so delta lies between -360 and 360 and one correction
    // is enough. From 315 to 45 the difference is -270, which becomes a turn of 90. A half turn
    // comes out as 180 from either side.
    float delta = std::fmod(to - from, 360.0f);
    if (delta <= -180.0f) {
        delta += 360.0f;
    } else if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// The same heading within [0, 360), so a turn past north reads 45 and not 405 or -45.
float WithinOneTurn(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;  // a tiny negative rounds up to 360
}
}  // namespace

void PlayerController::Awake() {
    // The managers are looked up as components of the object that holds the game, so they are
    // found only when gm is set before this runs.
    if (gm) {
        em = gm->GetComponent<EggManager>();
        im = gm->GetComponent<ItemManager>();
        demo = gm->GetComponent<DemoInput>();
        bm = gm->GetComponent<BoulderManager>();
    }
    animator = GetComponent<Animator>();
    gamepadPlayer = 0;
    // The bird's clips call these.
    ExposeEntryPoint("DeathSound", [this] { DeathSound(); });
    ExposeEntryPoint("PlaceDroppedEgg", [this] { PlaceDroppedEgg(); });
    ExposeEntryPoint("SwitchPlayerEggTextures", [this] { SwitchPlayerEggTextures(); });
}

void PlayerController::Update() {
    // This gate covers everything in GetInput, so without a coin the camera turns and the two menu
    // presses are not read either. A running demo needs no coin.
    if (gm->Coins() >= 1 || (demo && demo->Running())) {
        GetInput();
    }
}

// ---------------------------------------------------------------------------------------------
// Input

void PlayerController::GetInput() {
    // Reads one frame's presses. Turns, resets, the crown and steps need the gate; Start and Back
    // below it are read even while the bird moves or a menu is open.
    const Services& in = services();
    auto gateOpen = [this] { return !moving && !movingParts && !gm->menuOpen && gm->playing; };
    if (gateOpen()) {
        if (Pressed(demo, in, Action::RB)) {
            in.haptics->Pulse(HapticPulse::Medium);
            RotateCamRight();
        } else if (Pressed(demo, in, Action::LB)) {
            in.haptics->Pulse(HapticPulse::Medium);
            RotateCamLeft();
        }
        if (gm->playing) {
            // A pending level end is stopped first, so it cannot carry on into the new try. The
            // coin is paid before the level is reset.
            if (!playerDead && Pressed(demo, in, Action::A) && !gm->postResetDelay) {
                nextLevelCo.Stop();
                in.haptics->Pulse(HapticPulse::Heavy);
                gm->boomBox->PlayOneShot(gm->reset, 0.5f);
                gm->SetCoins(gm->Coins() - 1);
                gm->ResetLevel();
            } else if (gm->playerData.gameCompleted && Pressed(demo, in, Action::B)) {
                in.haptics->Pulse(HapticPulse::Medium);
                ToggleTinyCrownOfLegend();
            }
        }
        // The flags are read afresh, so a change made by a reset just above counts. A camera turn
        // begun in this same frame does not block the step, which then already uses the new
        // inputRotationIndex.
        if (gm->playing && !playerDead && !moving) {
            StepAttempt();
        }
    }
    if (Pressed(demo, in, Action::Start)) {
        in.haptics->Pulse(HapticPulse::Medium);
        gm->ShowSettingsMenu();
    } else if (Pressed(demo, in, Action::Back)) {
        in.haptics->Pulse(HapticPulse::Medium);
        gm->ShowLevelSelectMenu();
    }
}

// Tries a step in the direction pressed. WASD changes x and y straight away, oldX and oldY keep
// the way back, and MovingOrDashing settles which of the two stands.
void PlayerController::StepAttempt() {
    oldX = x;
    oldY = y;
    moving = false;
    dashing = false;
    // CheckDashTargetTile adds its offsets to these, so they have to start from the bird's tile on
    // each attempt.
    midDashX = dashX = x;
    midDashY = dashY = y;
    // The index into this list is the number WASD takes, so the order must match the cases there.
    // It also ranks presses made in the same frame: the first one found wins.
    static constexpr Action kDirections[] = {Action::Up, Action::Left, Action::Down, Action::Right};
    int direction = -1;
    for (int i = 0; i < 4; ++i) {
        if (Pressed(demo, services(), kDirections[i])) {
            direction = i;
            break;
        }
    }
    if (direction < 0) {
        return;
    }
    // The model turns to face the direction pressed even when the step is refused afterwards.
    WASD(direction);
    const rules::BoardStep step{x - oldX, y - oldY};
    rules::StepMove move = rules::StepMove::Stay;
    // A step off the board skips the rules and keeps the move at Stay, so the bird is put back on
    // its old tile.
    if (x >= 0 && x < gm->gridSize && y >= 0 && y < gm->gridSize) {
        GameObject* tried =
            gm->tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
        LogBehaviour* log = tried ? tried->GetComponent<LogBehaviour>() : nullptr;
        // Runs before the tags are read, so the rules see the board as this check leaves it.
        bm->BoulderCollisions(x, y);
        rules::StepView view;
        view.target = TileTag(Tile(x, y));
        view.own = TileTag(Tile(oldX, oldY)).value_or(rules::Tag::Untagged);
        view.inside = inside;
        view.step = step;
        view.seeds = seeds;
        // One more step in the same direction: from x = 4 to a tried x = 5, this looks at x = 6.
        // Tile gives null when that lies off the board.
        view.dashLanding = TileTag(Tile(x + step.dx, y + step.dy));
        move = rules::DecideStep(view);
        if (view.target == rules::Tag::Log && inside) {
            canPeck = move == rules::StepMove::HitLog;
        }
        if (move == rules::StepMove::HitLog) {
            if (log) {
                log->LogHitByPlayer();
                pecking = pecking || !inside;
            }
        }
    }
    // A dash is a move too: the bird takes no other press until it has landed.
    moving = move == rules::StepMove::Hop || move == rules::StepMove::Dash;
    if (move == rules::StepMove::Dash) {
        CheckDashTargetTile();
    }
    MovingOrDashing();
}

// Shifts the pressed direction by the camera's quarter turns, so that it follows the view. Right
// (3) with an index of 2 gives 5, wraps to 1, and moves the bird to x - 1 facing 270. The sum is
// at most 6, so subtracting 4 once is enough.
void PlayerController::WASD(int i) {
    services().haptics->Pulse(HapticPulse::Medium);
    int s = i + inputRotationIndex;
    if (s > 3) {
        s -= 4;
    }
    float yaw = 0.0f;
    switch (s) {
        case 0:
            y += 1;
            yaw = 0.0f;
            movingOnXAxis = false;
            break;
        case 1:
            x -= 1;
            yaw = 270.0f;
            movingOnXAxis = true;
            break;
        case 2:
            y -= 1;
            yaw = 180.0f;
            movingOnXAxis = false;
            break;
        default:
            x += 1;
            yaw = 90.0f;
            movingOnXAxis = true;
            break;
    }
    playerModelTrans->SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Camera turns

void PlayerController::RotateCamRight() {
    // camRotation is the yaw the camera is heading for, not the one it has now. It and
    // inputRotationIndex must change together, or the direction presses no longer fit the view:
    // from 315 and 0 this goes to 225 and 1.
    camRotation -= camRotStep;
    if (camRotation < 0.0f) {
        camRotation += 360.0f;
    }
    inputRotationIndex = inputRotationIndex == 3 ? 0 : inputRotationIndex + 1;
    StartCameraTurn();
}

void PlayerController::RotateCamLeft() {
    // The reverse of RotateCamRight: from 315 and 0 the yaw goes to 405, wraps to 45, and the
    // index becomes 3.
    camRotation += camRotStep;
    if (camRotation > 360.0f) {
        camRotation -= 360.0f;
    }
    inputRotationIndex = inputRotationIndex == 0 ? 3 : inputRotationIndex - 1;
    StartCameraTurn();
}

void PlayerController::StartCameraTurn() {
    // Two turns running at once would both write the camera's yaw, so the earlier one ends here.
    // The new one starts from whatever yaw the camera has reached.
    rotCamCo.Stop();
    rotCamCo = StartRoutine(RotateCamera(camRotation));
}

Routine PlayerController::RotateCamera(float targetAngle) {
    gm->boomBox->PlayOneShot(gm->rotate, 1.0f);
    const float startYaw = gm->camHandle->localEulerAngles().y;
    // The yaw is worked out from the start and this signed turn, so a turn from 315 to 45 passes
    // through north instead of swinging back 270 degrees.
    const float turn = ShortestTurn(startYaw, targetAngle);
    float f = 0.0f;
    movingParts = true;
    while (f < 1.0f) {
        // Counts game time: at the default camRotSpeed of 10 a turn takes a tenth of a second. The
        // clamp below makes the last frame land exactly on the target.
        f += time().deltaTime * camRotSpeed;
        const float clamped = std::clamp(f, 0.0f, 1.0f);
        gm->camHandle->SetLocalEulerAngles(
            glm::vec3(-45.0f, WithinOneTurn(startYaw + turn * clamped), 0.0f));
        co_await gm->waitForUpdate;
    }
    movingParts = false;
}

// ---------------------------------------------------------------------------------------------
// Steps and dashes

void PlayerController::CheckDashTargetTile() {
    // The facing WASD gave the model decides the direction of the dash. Rounding absorbs small
    // float errors in the angle read back. Facing 90 from x = 4, the middle tile is 5 and the
    // landing 6.
    const int yaw = static_cast<int>(std::lround(playerModelTrans->localEulerAngles().y));
    switch (yaw) {
        case 0:
            midDashY += 1;
            dashY += 2;
            break;
        case 90:
            midDashX += 1;
            dashX += 2;
            break;
        case 180:
            midDashY -= 1;
            dashY -= 2;
            break;
        case 270:
            midDashX -= 1;
            dashX -= 2;
            break;
        default:
            return;  // facings are quarter turns; anything else dashes nowhere
    }
    dashing = true;  // the step rules have accepted the landing
}

void PlayerController::MovingOrDashing() {
    if (moving || dashing) {
        startPos = TilePosition(oldX, oldY);
        if (dashing) {
            targetPos = TilePosition(dashX, dashY);
            gm->boomBox->PlayOneShot(gm->dash, 0.5f);
            // The bird counts as being on the landing tile from now on, though it is still to fly
            // there. A hop needs no such line, because WASD has already moved x and y.
            x = dashX;
            y = dashY;
            UseSeed();
            dashCo = StartRoutine(DashPlayer());
        } else {
            targetPos = TilePosition(x, y);
            gm->boomBox->PlayOneShot(gm->jump, 0.1f);
            moveCo = StartRoutine(MovePlayer());
        }
        TileBehaviour* left =
            gm->tileBe[static_cast<std::size_t>(oldX)][static_cast<std::size_t>(oldY)].get();
        // The first visit to grass only marks its seed as ready. The seed pops up here, when the
        // bird hops off, and clearing the flag keeps it from popping again.
        if (left && left->seedReady) {
            if (left->animator) {
                left->animator->SetTrigger("Popup");
            }
            gm->boomBox->PlayOneShot(gm->seedPop, 0.2f);
            left->seedReady = false;
        }
    } else {
        // The step was refused, so the change WASD made to x and y is undone.
        x = oldX;
        y = oldY;
        if (pecking) {
            Peck();
        }
    }
    // Taken from the tile the bird is heading for, or still on after a refusal. It is set at the
    // start of the move, so MovePlayer already finds the new value on arrival.
    inside = rules::IsFallenLog(TileTag(Tile(x, y)).value_or(rules::Tag::Untagged));
    // Comes after a dash has paid its seed, so the halo follows the count that is left. Halo and
    // crown are both hidden while the bird is inside a fallen log.
    if (rules::SpendsSeed(seeds)) {
        accessAnimator->SetBool("halo", !inside);
    } else if (gm->infiniteSeeds) {
        accessAnimator->SetBool("crown", !inside);
    }
    im->ItemCollisions();
}

Routine PlayerController::MovePlayer() {
    float i = 0.0f;
    do {
        i += StepFraction();
        // Clamped so that a long frame cannot carry the bird past the target; the final pass puts
        // it exactly on targetPos.
        gameObject().SetLocalPosition(startPos +
                                      (targetPos - startPos) * std::clamp(i, 0.0f, 1.0f));
        co_await gm->waitForUpdate;
    } while (i < 1.0f);
    // Cleared before the landing is handled, which then runs in one go: first the floor, then the
    // eggs, then the ripple, left out inside a log.
    moving = false;
    FloorCollisionCheck(x, y);
    em->EggCollisions(x, y);
    if (!inside) {
        gm->Ripple(x, y, 1.0f);
    }
}

Routine PlayerController::DashPlayer() {
    // The middle tile becomes the old one, and an egg there is checked for as the dash sets off.
    // The floor check runs for the landing tile alone, so grass flown over does not count as
    // visited.
    oldX = midDashX;
    oldY = midDashY;
    em->EggCollisions(midDashX, midDashY);
    float i = 0.0f;
    gm->Boom();
    while (i < 1.0f) {
        i += StepFraction();
        gameObject().SetLocalPosition(startPos +
                                      (targetPos - startPos) * std::clamp(i, 0.0f, 1.0f));
        co_await gm->waitForUpdate;
    }
    moving = false;
    dashing = false;
    FloorCollisionCheck(x, y);
    em->EggCollisions(x, y);
    // moving is already false here, so the bird can take its next press during this wait.
    co_await WaitForSeconds{rules::kDashSettle};
    em->EggSplashDetection();
    gm->Ripple(x, y, 1.0f);
}

float PlayerController::StepFraction() const {
    // Steps run in real time: the frame's game time divided by the speed setting's scale.
    const float scale = time().timeScale;
    // At a time scale of 0.5, a deltaTime of 0.01 stands for 0.02 real seconds, so the speed
    // setting does not slow the steps. At scale zero the division is impossible and the unscaled
    // time is used.
    const float realSeconds = scale > 0.0f ? time().deltaTime / scale : time().unscaledDeltaTime;
    return realSeconds * static_cast<float>(gm->moveSpeed);
}

void PlayerController::StopMovementRoutines() {
    moveCo.Stop();
    dashCo.Stop();
    // The input index changed when the turn began, so the camera has to finish at its target yaw
    // to match it. The stopped routine never reaches its own last line, so movingParts is cleared
    // here; left set, it would keep the input gate shut.
    if (rotCamCo.Running()) {
        rotCamCo.Stop();
        gm->camHandle->SetLocalEulerAngles(glm::vec3(-45.0f, WithinOneTurn(camRotation), 0.0f));
        movingParts = false;
    }
}

void PlayerController::UseSeed() {
    // Seeds the rules do not count as spendable are left alone, and nothing is shown or played.
    if (!rules::SpendsSeed(seeds)) {
        return;
    }
    --seeds;
    gm->UpdateSeedsText(seeds);
    if (seeds == 0) {
        services().haptics->Pulse(HapticPulse::Warning);
        accessAnimator->SetBool("halo", false);
        gm->boomBox->PlayOneShot(gm->lostHalo, 0.5f);
    }
}

// ---------------------------------------------------------------------------------------------
// Arrival, scoring, the peck and the crown

void PlayerController::FloorCollisionCheck(int tileX, int tileY) {
    // Positions off the board and empty places have no landing effect.
    if (tileX < 0 || tileY < 0 || tileX >= gm->gridSize || tileY >= gm->gridSize) {
        return;
    }
    GameObject* tile =
        gm->tiles[static_cast<std::size_t>(tileX)][static_cast<std::size_t>(tileY)].get();
    if (!tile) {
        return;
    }
    switch (rules::LandingOn(*TileTag(tile))) {
        case rules::Landing::DipPad:
            if (auto* pad = tile->GetComponent<PadBehaviour>()) {
                pad->Dip();
            }
            break;
        case rules::Landing::VisitGrass:
            VisitGrass(
                *gm->tileBe[static_cast<std::size_t>(tileX)][static_cast<std::size_t>(tileY)]);
            break;
        case rules::Landing::ReachNest:
            // The nest does nothing for a bird without an egg. DeliverEgg clears hasEgg, so one
            // egg is delivered once.
            if (hasEgg) {
                DeliverEgg();
            }
            break;
        case rules::Landing::Drown:
            gm->PlayerDead();
            break;
        case rules::Landing::Nothing:
            break;
    }
}

// Acts on the verdict of the grass rules, drawn from the tile's flags and the seeds held. Setting
// visited and clearing hasSeed below is what keeps a tile from scoring, or giving its seed, twice.
void PlayerController::VisitGrass(TileBehaviour& grass) {
    switch (rules::GrassVisitOf(grass.visited, grass.hasSeed, grass.tileSunk, seeds)) {
        case rules::GrassVisit::FirstVisit:
            grass.visited = true;
            if (gm->levelData.hasSeeds) {
                grass.seedReady = true;
            }
            gm->StartSinkTile();
            // Counted before the text is updated, so the percentage shown includes this visit.
            ++bonusCounter;
            gm->percent = rules::PercentAfterVisit(gm->percent, gm->percentStep);
            gm->UpdatePercentText(rules::PercentShown(gm->percent, bonusCounter, gm->bonusSeeds));
            break;
        case rules::GrassVisit::TakeSeed:
            if (grass.animator) {
                grass.animator->Play("Seed_idle");
            }
            grass.hasSeed = false;
            ++seeds;
            gm->UpdateSeedsText(seeds);
            accessAnimator->SetBool("halo", true);
            gm->boomBox->PlayOneShot(gm->gotHalo, 1.0f);
            break;
        case rules::GrassVisit::Drown:
            gm->PlayerDead();
            break;
        case rules::GrassVisit::Nothing:
            break;
    }
}

void PlayerController::DeliverEgg() {
    em->InOrderOctave(true);
    // The held egg's number indexes both the icons and the egg behaviours, so the two lists must
    // share one order.
    const auto held = static_cast<std::size_t>(em->heldEggID);
    Ref<Image> icon = em->uiEggs[held];
    icon->gameObject().SetLocalScale(glm::vec3(1.0f, 1.0f, icon->gameObject().localScale().z));
    StartRoutine(gm->PopUiImage(icon));
    PlayerHasEgg(false);
    if (gm->targetAnimator) {
        gm->targetAnimator->SetBool("Ready", false);
    }
    // The egg is marked and the bird freed of it before ScoreCalc, which may end the try.
    em->eggBe[held]->isCollected = true;
    ScoreCalc();
}

// Ends the try once all the level's eggs are in and the result is a win; otherwise it hands over
// to LastEggCheck and play goes on. A perfect result also updates the level's record.
void PlayerController::ScoreCalc() {
    const rules::TryResult result =
        rules::ResultOfTry(gm->percent, em->collectedInOrder == em->collectedEggCount);
    if (em->collectedEggCount != em->eggsInLevel || result == rules::TryResult::NoWin) {
        em->LastEggCheck();
        return;
    }
    int messageNumber = 1;
    if (result == rules::TryResult::Perfect) {
        LevelInfo& record = (*gm->playerData.levelInfo)[static_cast<std::size_t>(gm->curLevelNum)];
        record.plus = true;
        // timerTime is a fraction of the whole try: 0.5 of 30 seconds makes 15 seconds used.
        const float used = gm->timerTime * static_cast<float>(gm->universalTimer);
        // A best time under 0.1 means none is recorded yet, so the full length of the try is the
        // time to beat. Equalling the limit does not replace the record.
        const float limit =
            record.bestTime < 0.1f ? static_cast<float>(gm->universalTimer) : record.bestTime;
        if (used < limit && settings::AtNormalSpeed(time().timeScale) && !gm->menuOpen) {
            record.bestTime = used;
        }
        messageNumber = 2;
    }
    animator->SetTrigger("Done");
    gm->EndTry();
    // The handle is kept so that a reset can stop this routine before it finishes.
    nextLevelCo = StartRoutine(gm->LevelEnded(messageNumber));
}

void PlayerController::Peck() {
    gm->boomBox->PlayOneShot(gm->peck, 0.5f);
    // Inside a log the peck is heard but not animated.
    if (!inside) {
        animator->SetTrigger("Peck");
    }
}

// Keeps the animator and hasEgg in step, so changes should go through here rather than to the
// field.
void PlayerController::PlayerHasEgg(bool toggle) {
    animator->SetBool("HasEgg", toggle);
    hasEgg = toggle;
}

void PlayerController::PlaceDroppedEgg() {
    // A clip calls this, possibly when no egg has been dropped; then there is nothing to scale.
    if (em->droppedEgg) {
        em->droppedEgg->SetLocalScale(glm::vec3(1.0f));
    }
}

void PlayerController::SwitchPlayerEggTextures() {
    playerFakeEggRenderer->SetMaterial(playerEggRenderer->material());
}

void PlayerController::DeathSound() {
    gm->boomBox->PlayOneShot(gm->dead, 1.0f);
    gm->Ripple(x, y, 1.0f);
}

void PlayerController::ToggleTinyCrownOfLegend() {
    // Whether the crown is on is read from its image, so that image has to stay in step with
    // infiniteSeeds.
    const bool on = !gm->uiCrownImage->enabled();
    gm->uiCrownImage->SetEnabled(on);
    gm->boomBox->PlayOneShot(gm->bonus, 1.0f);
    accessAnimator->SetBool("crown", on);
    accessAnimator->SetBool("halo", false);
    if (on) {
        StartRoutine(gm->PopUiImage(gm->uiCrownImage));
        // The real count is set aside while the crown's value stands in for it. With 3 seeds,
        // putting the crown on saves 3, and taking it off brings back 3 and the halo.
        oldSeedCount = seeds;
        seeds = rules::kCrownSeeds;
        gm->UpdateSeedsText(rules::kCrownSeeds);
    } else {
        seeds = oldSeedCount;
        gm->UpdateSeedsText(seeds);
        if (seeds >= 1) {
            accessAnimator->SetBool("halo", true);
        }
    }
    gm->infiniteSeeds = on;
    im->crownFromItem = false;  // on or off, the crown is the B one's now
}

// Unlike switching the crown off with B, this also drops the saved count, so the bird is left with
// no seeds.
void PlayerController::TakeOffCrown() {
    gm->infiniteSeeds = false;
    gm->uiCrownImage->SetEnabled(false);
    accessAnimator->SetBool("crown", false);
    seeds = 0;
    oldSeedCount = 0;
    im->crownFromItem = false;
}

// ---------------------------------------------------------------------------------------------

glm::vec3 PlayerController::TilePosition(int tileX, int tileY) const {
    // The board's y runs along the world's z axis, with height fixed at 0. With a spacing of 2,
    // tile (3, 1) lies at (6, 0, 2).
    return glm::vec3(static_cast<float>(gm->spacing * tileX), 0.0f,
                     static_cast<float>(gm->spacing * tileY));
}

GameObject* PlayerController::Tile(int tileX, int tileY) const {
    // Callers may ask for tiles beyond the edge, as StepAttempt does when it looks two steps
    // ahead.
    if (tileX < 0 || tileY < 0 || tileX >= gm->gridSize || tileY >= gm->gridSize) {
        return nullptr;
    }
    return gm->tiles[static_cast<std::size_t>(tileX)][static_cast<std::size_t>(tileY)].get();
}

}  // namespace nw
