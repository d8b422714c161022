/*
 * Keeps the boulders' grid positions, tile tags and models in step. A push starts in
 * BoulderCollisions, which tries the move on the boulder's own coordinates, asks the push rules,
 * and then either hands over to Push or puts the coordinates back. Push settles the outcome at
 * once, while a MoveBoulder routine brings the model along over the following frames. Those
 * routines are kept in slides_, so that a reset or a new board can stop them first.
 */
#include "board/BoulderManager.h"

#include <algorithm>

#include <glm/common.hpp>

#include "board/Bird.h"
#include "board/Board.h"
#include "board/BoulderBehaviour.h"
#include "board/EggManager.h"
#include "board/TileTags.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Scene.h"
#include "rules/BoardStep.h"
#include "rules/CellKind.h"
#include "rules/StepRules.h"

namespace nw {

void BoulderManager::Awake() {
    gm = GetComponent<Board>();
    em = GetComponent<EggManager>();
    if (!pc) {
        pc = scene().FindComponent<Bird>(true);
    }
}

// ---------------------------------------------------------------------------------------------
// The board's boulders

void BoulderManager::ClearBoulderList() {
    // A slide of the old board must never go on moving a boulder of the new one.
    StopSlides();
    boulderBeList.clear();
}

// Changes the board's tag map, not the tile objects. The coordinates are used as indices
// unchecked, so the listed boulders must stand on the board.
void BoulderManager::ChangeTagsUnderBoulders() {
    for (const Ref<BoulderBehaviour>& boulder : boulderBeList) {
        if (boulder) {
            gm->tagMap[static_cast<std::size_t>(boulder->x)][static_cast<std::size_t>(boulder->y)] =
                rules::TagName(rules::kTagUnderStandingBoulder);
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
        // Without a start tile or a model only the model's move is skipped; the grid state below
        // is reset all the same.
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
        boulder->oldTag = rules::TagName(rules::kGroundUnderBoulder);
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
    // The tile gets back the tag it had before the boulder came. If the push is refused, the last
    // line of this method sets it to Block again.
    TileAt(x, y)->SetTag(boulder.oldTag);

    const rules::BoardStep step = rules::StepForYaw(pc->playerModelTrans->localEulerAngles().y);
    // The move is made provisionally, and undone below if refused. On a grid of 10, a boulder at x
    // = 9 stepping by +1 reaches x = 10, where TileAt gives null.
    boulder.x += step.dx;
    boulder.y += step.dy;
    const std::optional<rules::Tag> beyond =
        step.valid() ? TileTag(TileAt(boulder.x, boulder.y)) : std::nullopt;
    // Only the axis is passed on, not the direction: the pair is (1, 0) or (0, 1), never negative.
    const rules::BoardStep pressed{pc->movingOnXAxis ? 1 : 0, pc->movingOnXAxis ? 0 : 1};
    const rules::Tag own = TileTag(TileAt(pc->oldX, pc->oldY)).value_or(rules::Tag::Untagged);
    canMoveBoulder = rules::PushAllowed(pc->seeds, beyond, pc->inside, own, pressed);

    if (canMoveBoulder) {
        // Reading the optional here relies on PushAllowed refusing a push that has no tag beyond.
        Push(number, *beyond);
    } else {
        boulder.x = x;
        boulder.y = y;
        pc->Peck();
    }
    // After both outcomes: the tile the boulder now stands on blocks the bird.
    SetTileTag(*TileAt(boulder.x, boulder.y), rules::Tag::Block);
}

// Expects the boulder's coordinates to be those of the target tile already, and that tile's tag to
// be still unchanged by the push.
void BoulderManager::Push(int boulderNumber, rules::Tag beyond) {
    BoulderBehaviour& boulder = *boulderBeList[static_cast<std::size_t>(boulderNumber)];
    pc->UseSeed();
    if (const int crushed = em->EggLogCollisionCheck(boulder.x, boulder.y);
        crushed != EggManager::kNoEgg) {
        em->EggLost(crushed);
    }
    if (rules::PushSinks(beyond)) {
        if (boulder.animator) {
            boulder.animator->SetBool("Sink", true);
        }
        boulder.sunk = true;
    }
    gm->boomBox->PlayOneShot(gm->timber, 1.0f);
    // Finished slides are dropped at each push, so the list does not grow through a long try.
    std::erase_if(slides_, [](const Co& slide) { return !slide.Running(); });
    // The slide starts from where the model is now, not from the tile it is leaving.
    slides_.push_back(StartRoutine(MoveBoulder(boulderNumber, boulder.boulderGO->localPosition(),
                                               TileAt(boulder.x, boulder.y)->localPosition())));
    // Remembered for the next push, since the caller is about to overwrite the tile's tag with
    // Block.
    boulder.oldTag = rules::TagName(beyond);
}

Routine BoulderManager::MoveBoulder(int boulderNumber, glm::vec3 startPos, glm::vec3 targetPos) {
    // Held from the start: the list may be refilled by a new board while this runs.
    const Ref<BoulderBehaviour> boulder = boulderBeList[static_cast<std::size_t>(boulderNumber)];
    float progress = 0.0f;
    // At the default moveSpeed of 10 a frame of 0.03 s adds 0.3, so the fourth step brings
    // progress to 1.2. The clamp turns that into 1, and the model ends exactly on the target.
    while (progress < 1.0f) {
        // Scaled game time, unlike the bird's own hop.
        progress += time().deltaTime * static_cast<float>(gm->moveSpeed);
        // Tested again after each wait, because the boulder or its model may be gone by the next
        // frame.
        if (!boulder || !boulder->boulderGO) {
            co_return;
        }
        boulder->boulderGO->SetLocalPosition(
            glm::mix(startPos, targetPos, std::clamp(progress, 0.0f, 1.0f)));
        co_await NextFrame{};
    }
}

// Sinks boulders where they stand. Unlike a push it changes neither coordinates nor tile tags.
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
        // Sunk boulders keep their coordinates, so they must be passed over to find one standing
        // on the same tile.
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
