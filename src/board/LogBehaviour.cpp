#include "board/LogBehaviour.h"

#include "board/Bird.h"
#include "board/Board.h"
#include "board/EggBehaviour.h"
#include "board/EggManager.h"
#include "board/TileTags.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Scene.h"
#include "rules/LogRules.h"

namespace nw {

namespace {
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
    gm = scene().FindComponent<Board>(true);
    pc = scene().FindComponent<Bird>(true);
    if (gm) {
        em = gm->GetComponent<EggManager>();
    }
    ExposeEntryPoint("LogSplatsEggs", [this] { LogSplatsEggs(); });
    ExposeEntryPoint("AllowPlayerToMove", [this] { AllowPlayerToMove(); });
}

void LogBehaviour::LogHitByPlayer() {
    if (rules::FellsLog(pc->seeds)) {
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
    SetTileTag(*gm->tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)],
               rules::kFallenLogBase);
    LieAcrossPath();
}

bool LogBehaviour::PathIsClear() {
    const auto tagAt = [this](int cx, int cy) {
        return TileTag(gm->tiles[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)].get());
    };
    // Listed before the tile is judged: a refusal further on empties the list again.
    const auto listEgg = [this](int cx, int cy) {
        if (const int slot = em->EggLogCollisionCheck(cx, cy); slot != EggManager::kNoEgg) {
            eggSplatList.push_back(slot);
        }
    };
    return rules::LogCanFall(x, y, rules::StepForYaw(FallYaw()), height, tagAt, listEgg);
}

void LogBehaviour::LieAcrossPath() {
    const rules::BoardStep step = rules::StepForYaw(FallYaw());
    const rules::BoardStep felledAlong{pc->movingOnXAxis ? 1 : 0, pc->movingOnXAxis ? 0 : 1};
    for (int s = 1; s <= height; ++s) {
        const auto cx = static_cast<std::size_t>(x + step.dx * s);
        const auto cy = static_cast<std::size_t>(y + step.dy * s);
        SetTileTag(*gm->tiles[cx][cy], rules::FallenLogTag(felledAlong));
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
