#include "board/LogBehaviour.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "board/EggBehaviour.h"
#include "board/EggManager.h"
#include "board/Facing.h"
#include "flow/GameManager.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Scene.h"
#include "player/PlayerController.h"

namespace nw {

namespace {
// The ground a falling log can lie across.
bool TakesALog(std::string_view tag) {
    static constexpr std::array<std::string_view, 5> kGround = {"Water", "Grass", "Rock", "Target",
                                                                "Start"};
    return std::find(kGround.begin(), kGround.end(), tag) != kGround.end();
}

// Child 0 of child 0, or null where the tree is shorter.
GameObject* GrandChild(const GameObject* object) {
    if (!object || object->childCount() == 0 || object->child(0).childCount() == 0) {
        return nullptr;
    }
    return &object->child(0).child(0);
}
}  // namespace

void LogBehaviour::Awake() {
    basePivot = GrandChild(&gameObject());
    modelPivot = GrandChild(basePivot.get());
    eggSplatList.clear();
    gm = scene().FindComponent<GameManager>(true);
    pc = scene().FindComponent<PlayerController>(true);
    if (gm) {
        em = gm->GetComponent<EggManager>();
    }
    ExposeEntryPoint("LogSplatsEggs", [this] { LogSplatsEggs(); });
    ExposeEntryPoint("AllowPlayerToMove", [this] { AllowPlayerToMove(); });
}

void LogBehaviour::LogHitByPlayer() {
    if (pc->seeds >= 1) {
        SetLogDirection();
        Timber();
    } else if (!fallen) {
        SetLogDirection();
        if (animator) {
            animator->SetTrigger("bump");  // the wobble, toward the bird's facing
        }
    }
}

void LogBehaviour::SetLogDirection() {
    if (!basePivot) {
        return;
    }
    basePivot->SetLocalEulerAngles(pc->playerModelTrans->localEulerAngles());
    if (modelPivot) {
        modelPivot->SetLocalEulerAngles(basePivot->localEulerAngles());
    }
}

void LogBehaviour::Timber() {
    fallen = true;
    if (!PathIsClear()) {
        // A refused fall costs nothing and changes nothing; the log can be bumped again.
        fallen = false;
        eggSplatList.clear();
        return;
    }
    pc->UseSeed();
    gm->boomBox->PlayOneShot(gm->timber, 1.0f);
    if (animator) {
        animator->SetBool("timber", true);
    }
    // Steps, turns and resets wait for the fall clip to call AllowPlayerToMove.
    pc->movingParts = true;
    gm->tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]->SetTag("Rock");
    LieAcrossPath();
}

bool LogBehaviour::PathIsClear() {
    const BoardStep step = StepForYaw(FallYaw());
    for (int s = 1; s <= height; ++s) {
        const int cx = x + step.dx * s;
        const int cy = y + step.dy * s;
        // Listed before the tile is judged: a refusal further on empties the list again.
        if (const int slot = em->EggLogCollisionCheck(cx, cy); slot != EggManager::kNoEgg) {
            eggSplatList.push_back(slot);
        }
        if (cx < 0 || cy < 0 || cx >= gm->gridSize || cy >= gm->gridSize) {
            return false;
        }
        const GameObject* tile =
            gm->tiles[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)].get();
        if (!tile || !TakesALog(tile->tag())) {
            return false;
        }
    }
    return true;
}

void LogBehaviour::LieAcrossPath() {
    const BoardStep step = StepForYaw(FallYaw());
    const char* lying = pc->movingOnXAxis ? "LogX" : "LogY";
    for (int s = 1; s <= height; ++s) {
        const auto cx = static_cast<std::size_t>(x + step.dx * s);
        const auto cy = static_cast<std::size_t>(y + step.dy * s);
        gm->tiles[cx][cy]->SetTag(lying);
    }
}

float LogBehaviour::FallYaw() const {
    return basePivot ? basePivot->localEulerAngles().y : pc->playerModelTrans->localEulerAngles().y;
}

void LogBehaviour::LogSplatsEggs() {
    // Taken out first: losing the last egg ends the try, and nothing may touch the list
    // while it is walked.
    const std::vector<int> crushed = std::move(eggSplatList);
    eggSplatList.clear();
    for (const int slot : crushed) {
        // An egg that sank with its grass while the log was coming down is lost already;
        // counting it twice would end the try with an egg still on the board.
        const EggBehaviour* egg = em->eggBe[static_cast<std::size_t>(slot)].get();
        if (egg && !egg->isLost) {
            em->EggLost(slot);
        }
    }
}

void LogBehaviour::AllowPlayerToMove() {
    pc->movingParts = false;
}

}  // namespace nw
