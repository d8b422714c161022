#include "board/BoulderManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <glm/common.hpp>

#include "board/BoulderBehaviour.h"
#include "board/EggManager.h"
#include "board/Facing.h"
#include "flow/GameManager.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Scene.h"
#include "player/PlayerController.h"

namespace nw {

namespace {
// The ground a boulder can be pushed onto; anything else (pads, blocks, other boulders,
// logs standing or fallen) refuses the push.
bool TakesABoulder(std::string_view tag) {
    static constexpr std::array<std::string_view, 5> kGround = {"Grass", "Rock", "Target", "Start",
                                                                "Water"};
    return std::find(kGround.begin(), kGround.end(), tag) != kGround.end();
}
}  // namespace

void BoulderManager::Awake() {
    gm = GetComponent<GameManager>();
    em = GetComponent<EggManager>();
    if (!pc) {
        pc = scene().FindComponent<PlayerController>(true);
    }
}

// ---------------------------------------------------------------------------------------------
// The board's boulders

void BoulderManager::ClearBoulderList() {
    // A slide of the old board must never go on moving a boulder of the new one.
    StopSlides();
    boulderBeList.clear();
}

void BoulderManager::ChangeTagsUnderBoulders() {
    for (const Ref<BoulderBehaviour>& boulder : boulderBeList) {
        if (boulder) {
            gm->tagMap[static_cast<std::size_t>(boulder->x)][static_cast<std::size_t>(boulder->y)] =
                "Block";
        }
    }
}

void BoulderManager::ResetBoulderPositions() {
    // Stopped first, so no slide still under way ends away from the starting tile.
    StopSlides();
    for (const Ref<BoulderBehaviour>& ref : boulderBeList) {
        BoulderBehaviour* boulder = ref.get();
        if (!boulder) {
            continue;
        }
        if (GameObject* start = TileAt(boulder->startX, boulder->startY);
            start && boulder->boulderGO) {
            boulder->boulderGO->SetLocalPosition(start->localPosition());
        }
        boulder->x = boulder->startX;
        boulder->y = boulder->startY;
        if (boulder->animator) {
            boulder->animator->SetBool("Sink", false);
        }
        boulder->sunk = false;
        boulder->oldTag = "Rock";
    }
}

void BoulderManager::StopSlides() {
    for (Co& slide : slides_) {
        slide.Stop();
    }
    slides_.clear();
}

// ---------------------------------------------------------------------------------------------
// The push

void BoulderManager::BoulderCollisions(int x, int y) {
    const int number = StandingBoulderAt(x, y);
    if (number < 0) {
        return;
    }
    BoulderBehaviour& boulder = *boulderBeList[static_cast<std::size_t>(number)];
    TileAt(x, y)->SetTag(boulder.oldTag);

    const BoardStep step = StepForYaw(pc->playerModelTrans->localEulerAngles().y);
    boulder.x += step.dx;
    boulder.y += step.dy;
    const bool onBoard = step.valid() && TileAt(boulder.x, boulder.y) != nullptr;
    const std::string beyond = onBoard ? TileAt(boulder.x, boulder.y)->tag() : std::string();
    canMoveBoulder = onBoard && PushAllowed(beyond);

    if (canMoveBoulder) {
        Push(number, beyond);
    } else {
        boulder.x = x;
        boulder.y = y;
        pc->Peck();
    }
    // After both outcomes: the tile the boulder now stands on blocks the bird.
    TileAt(boulder.x, boulder.y)->SetTag("Block");
}

bool BoulderManager::PushAllowed(const std::string& beyond) const {
    if (pc->seeds < 1 || !TakesABoulder(beyond)) {
        return false;
    }
    if (pc->inside) {
        // From inside a fallen log the bird can push only along the log's length.
        const GameObject* own = TileAt(pc->oldX, pc->oldY);
        const std::string ownTag = own ? own->tag() : std::string();
        if ((!pc->movingOnXAxis && ownTag == "LogX") || (pc->movingOnXAxis && ownTag == "LogY")) {
            return false;
        }
    }
    return true;
}

void BoulderManager::Push(int boulderNumber, const std::string& beyond) {
    BoulderBehaviour& boulder = *boulderBeList[static_cast<std::size_t>(boulderNumber)];
    pc->UseSeed();
    if (const int crushed = em->EggLogCollisionCheck(boulder.x, boulder.y);
        crushed != EggManager::kNoEgg) {
        em->EggLost(crushed);
    }
    if (beyond == "Water") {
        if (boulder.animator) {
            boulder.animator->SetBool("Sink", true);
        }
        boulder.sunk = true;
    }
    gm->boomBox->PlayOneShot(gm->timber, 1.0f);
    std::erase_if(slides_, [](const Co& slide) { return !slide.Running(); });
    slides_.push_back(StartRoutine(MoveBoulder(boulderNumber, boulder.boulderGO->localPosition(),
                                               TileAt(boulder.x, boulder.y)->localPosition())));
    boulder.oldTag = beyond;
}

Routine BoulderManager::MoveBoulder(int boulderNumber, glm::vec3 startPos, glm::vec3 targetPos) {
    // Held from the start: the list may be refilled by a new board while this runs.
    const Ref<BoulderBehaviour> boulder = boulderBeList[static_cast<std::size_t>(boulderNumber)];
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Scaled game time, unlike the bird's own hop.
        progress += time().deltaTime * static_cast<float>(gm->moveSpeed);
        if (!boulder || !boulder->boulderGO) {
            co_return;
        }
        boulder->boulderGO->SetLocalPosition(
            glm::mix(startPos, targetPos, std::clamp(progress, 0.0f, 1.0f)));
        co_await NextFrame{};
    }
}

void BoulderManager::BoulderSplashDetection(int x, int y) {
    for (const Ref<BoulderBehaviour>& ref : boulderBeList) {
        BoulderBehaviour* boulder = ref.get();
        if (!boulder || boulder->x != x || boulder->y != y) {
            continue;  // sunk or not, every boulder on the tile goes down
        }
        gm->boomBox->PlayOneShot(gm->timber, 1.0f);
        if (boulder->animator) {
            boulder->animator->SetBool("Sink", true);
        }
        boulder->sunk = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Lookups

int BoulderManager::StandingBoulderAt(int x, int y) const {
    for (std::size_t n = 0; n < boulderBeList.size(); ++n) {
        const BoulderBehaviour* boulder = boulderBeList[n].get();
        if (boulder && !boulder->sunk && boulder->x == x && boulder->y == y) {
            return static_cast<int>(n);
        }
    }
    return -1;
}

GameObject* BoulderManager::TileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= gm->gridSize || y >= gm->gridSize) {
        return nullptr;
    }
    return gm->tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}

}  // namespace nw
