/*
 * Runs the eggs of a try from a pool built once, where one index, the slot, links the egg object,
 * its behaviour, its renderer and its HUD icon. CreateEggPool must come first; ResetEggPositions
 * then lays out the level's eggs. During play EggCollisions picks up or swaps eggs and
 * InOrderOctave follows the order of delivery through heldEggID, collectedInOrder and
 * savedInOrder. EggLost counts eggs that sink or are crushed, and LastEggCheck ends the try once
 * lost and collected eggs add up to the number placed.
 */
#include "board/EggManager.h"

#include <algorithm>
#include <cassert>

#include <glm/vec3.hpp>

#include "board/Bird.h"
#include "board/Board.h"
#include "board/EggBehaviour.h"
#include "board/ItemTemplates.h"
#include "board/TileBehaviour.h"
#include "board/TileTags.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Image.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "rules/Eggs.h"

namespace nw {

namespace {
constexpr float kNoteVolume = 0.5f;
constexpr float kSmallIconScale = 0.6f;
constexpr int kOctaveNotes = 8;

// Only x and y change; the holder keeps its own z scale.
void ScaleIcon(Image& icon, float scale) {
    GameObject& holder = icon.gameObject();
    holder.SetLocalScale(glm::vec3(scale, scale, holder.localScale().z));
}

bool OnBoard(const Board& gm, int x, int y) {
    return x >= 0 && y >= 0 && x < gm.gridSize && y < gm.gridSize;
}
}  // namespace

void EggManager::Awake() {
    gm = GetComponent<Board>();
    ed = GetComponent<ItemTemplates>();
    if (gm) {
        gridHandle = gm->gridHandle;
    }
    if (!pc) {
        pc = scene().FindComponent<Bird>(true);
    }
}

// ---------------------------------------------------------------------------------------------
// The pool and the placement of a try

void EggManager::CreateEggPool() {
    assert(eggTemplate && eggsHandle && uiEggHandle && gridHandle);
    const auto count = static_cast<std::size_t>(maxEggCount);
    // All four lists get the same length, so that a slot number is valid in each of them.
    uiEggs.assign(count, Ref<Image>());
    eggs.assign(count, Ref<GameObject>());
    eggBe.assign(count, Ref<EggBehaviour>());
    eggRenderer.assign(count, Ref<MeshRenderer>());
    for (std::size_t i = 0; i < count; ++i) {
        // With fewer icons than eggs the remaining entries stay null, which is why later code
        // tests an icon before using it.
        if (i < uiEggHandle->childCount()) {
            uiEggs[i] = uiEggHandle->child(i).GetComponent<Image>();
        }
        GameObject& egg =
            scene().Instantiate(*eggTemplate, eggsHandle.get(), gridHandle->localPosition());
        egg.SetLocalEulerAngles(glm::vec3(0.0f));
        eggs[i] = egg;
        eggBe[i] = egg.GetComponent<EggBehaviour>();
        if (egg.childCount() > 0) {
            eggRenderer[i] = egg.child(0).GetComponent<MeshRenderer>();
        }
        // Pooled eggs stay hidden, and so out of play, until ResetEggPositions activates them.
        egg.SetActive(false);
    }
}

void EggManager::ResetEggPositions() {
    eggOctIndex = 0;
    eggsInLevel = 0;
    const int slots = SlotCount();
    // Everything is hidden first, so a level with fewer eggs, or with no egg list, shows none left
    // from the previous try.
    for (int i = 0; i < slots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        eggs[s]->SetActive(false);
        if (uiEggs[s]) {
            uiEggs[s]->SetEnabled(false);
        }
    }
    if (!gm->levelData.eggData) {
        return;
    }
    const std::vector<EggData>& records = *gm->levelData.eggData;
    const int placed =
        std::min(static_cast<int>(records.size()), slots);  // a fifth record is skipped
    for (int i = 0; i < placed; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const EggData& record = records[s];
        if (uiEggs[s]) {
            ScaleIcon(*uiEggs[s], kSmallIconScale);  // inactive records too
        }
        if (!record.active) {
            continue;
        }
        if (uiEggs[s]) {
            uiEggs[s]->SetEnabled(true);
            if (!uiEggSprites.empty()) {
                uiEggs[s]->SetSprite(uiEggSprites[0]);
            }
            if (s < eggColors.size()) {
                uiEggs[s]->SetColor(eggColors[s]);
            }
        }
        // The mirrored column is also the one stored in the behaviour, so later tile comparisons
        // use the board as shown. At the default spacing of 16, shown column 3 and row 2 give the
        // position (48, 0, 32).
        const int bx = gm->FlipX(record.x);
        const int by = record.y;
        GameObject& egg = *eggs[s];
        egg.SetLocalPosition(glm::vec3(static_cast<float>(bx * gm->spacing), 0.0f,
                                       static_cast<float>(by * gm->spacing)));
        // Undoes the zero scale that DropOnPreviousTile may have left on this egg.
        egg.SetLocalScale(glm::vec3(1.0f));
        EggBehaviour& behaviour = *eggBe[s];
        behaviour.x = bx;
        behaviour.y = by;
        // The slot, not the record's matID, decides the colour: colour tells the order.
        if (eggRenderer[s] && s < eggMaterials.size()) {
            eggRenderer[s]->SetMaterial(eggMaterials[s]);
        }
        behaviour.isCollected = false;
        behaviour.isLost = false;
        egg.SetActive(true);
        // Only active records count, because LastEggCheck waits for exactly this many eggs.
        ++eggsInLevel;
    }
}

Routine EggManager::EggFlash() {
    gm->PopTimerOnReset();
    const int records = gm->levelData.eggData ? static_cast<int>(gm->levelData.eggData->size()) : 0;
    const int slots = std::min(records, SlotCount());
    for (int i = 0; i < slots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (!eggs[s] || !eggs[s]->activeSelf()) {
            continue;
        }
        // The note that picking this egg up in order will play.
        PlayNote(2 * i);
        co_await gm->waitForUpdate;
        if (eggBe[s] && eggBe[s]->animator) {
            eggBe[s]->animator->SetTrigger("Beat");
        }
        co_await gm->halfSecondDelay;
        co_await NextFrame{};
    }
    // Set once more, so a timer paused during the flash runs again when the flash ends.
    gm->RunTimer();
}

// ---------------------------------------------------------------------------------------------
// Pick-up, swap and the order of delivery

void EggManager::EggCollisions(int x, int y) {
    // Every slot is examined, with the state left by earlier matches: an egg dropped on this
    // very tile by a swap (the middle of a dash) is met again if its slot comes later.
    const int slots = SlotCount();
    for (int i = 0; i < slots; ++i) {
        if (!InPlayOn(i, x, y)) {
            continue;
        }
        // The bird's state is read afresh for each slot, since an earlier match in this loop may
        // have put an egg in its hands.
        switch (rules::MeetEgg(pc->hasEgg)) {
            case rules::EggMeeting::PickUp:
                PickUp(i);
                break;
            case rules::EggMeeting::Swap:
                Swap(i);
                break;
        }
        // Called after the pick-up or swap, because the order is judged by the new heldEggID.
        InOrderOctave(false);
    }
}

void EggManager::PickUp(int i) {
    const auto s = static_cast<std::size_t>(i);
    heldEggID = i;
    // An egg without a renderer gives a null material, which is passed on to both carried models.
    const std::shared_ptr<Material> shell = eggRenderer[s] ? eggRenderer[s]->material() : nullptr;
    pc->playerEggRenderer->SetMaterial(shell);
    pc->playerFakeEggRenderer->SetMaterial(shell);
    pc->PlayerHasEgg(true);
    if (gm->targetAnimator) {
        gm->targetAnimator->SetBool("Ready", true);
    }
    eggs[s]->SetActive(false);
}

// Needs a valid held slot. Holding slot 0 and meeting slot 2, the bird ends up with heldEggID 2
// and the look of slot 2, slot 2's egg is hidden, and slot 0's egg goes to the tile the bird came
// from. The old slot is saved before heldEggID changes, and the old material before the carried
// egg is repainted.
void EggManager::Swap(int i) {
    const auto s = static_cast<std::size_t>(i);
    const int h = heldEggID;
    const auto held = static_cast<std::size_t>(h);
    assert(h >= 0 && h < SlotCount());
    heldEggID = i;
    // The fake egg keeps the old look while the toss plays; the dropped egg takes it back.
    pc->playerFakeEggRenderer->SetMaterial(pc->playerEggRenderer->material());
    pc->playerEggRenderer->SetMaterial(eggRenderer[s] ? eggRenderer[s]->material() : nullptr);
    if (eggRenderer[held]) {
        eggRenderer[held]->SetMaterial(pc->playerFakeEggRenderer->material());
    }
    eggs[s]->SetActive(false);
    DropOnPreviousTile(h);
}

void EggManager::DropOnPreviousTile(int h) {
    const auto held = static_cast<std::size_t>(h);
    const int oldX = pc->oldX;
    const int oldY = pc->oldY;
    eggBe[held]->x = oldX;
    eggBe[held]->y = oldY;
    GameObject& egg = *eggs[held];
    egg.SetLocalPosition(glm::vec3(static_cast<float>(oldX * gm->spacing), 0.0f,
                                   static_cast<float>(oldY * gm->spacing)));
    droppedEgg = eggs[held];
    // Hidden until the toss animation places it (PlayerController::PlaceDroppedEgg).
    egg.SetLocalScale(glm::vec3(0.0f));
    // Active though invisible, the egg counts as in play from this moment, not only once the toss
    // has placed it.
    egg.SetActive(true);
    pc->animator->SetTrigger("Toss");
    // Off the board the egg has still been moved and tossed; only the seed handling below is
    // skipped.
    if (!OnBoard(*gm, oldX, oldY)) {
        return;
    }
    GameObject* left =
        gm->tiles[static_cast<std::size_t>(oldX)][static_cast<std::size_t>(oldY)].get();
    TileBehaviour* grass = left ? left->GetComponent<TileBehaviour>() : nullptr;
    if (grass) {
        // An egg put down on grass covers its seed for the rest of the try.
        grass->hasSeed = false;
        grass->seedReady = false;
        if (grass->animator) {
            grass->animator->Play("Seed_idle");
        }
    }
}

// Called with true for a delivery and false for a pick-up or swap. Only a delivery changes the
// counts and the order state, but both can play and advance the notes.
void EggManager::InOrderOctave(bool target) {
    if (target) {
        // Deliveries out of order count as well, since the end of the try depends on the number of
        // eggs alone.
        ++collectedEggCount;
    }
    if (rules::IsNextInOrder(heldEggID, collectedInOrder, savedInOrder)) {
        if (target) {
            collectedInOrder = heldEggID + 1;
        }
        // With eggs taken and delivered strictly in turn, egg 0 sounds notes 0 and 1, egg 1 notes
        // 2 and 3, and so on, so the pick-up of slot i matches the note 2 * i of EggFlash.
        PlayNote(eggOctIndex);
        // Note 7 is followed by note 0.
        eggOctIndex = eggOctIndex + 1 >= kOctaveNotes ? 0 : eggOctIndex + 1;
    } else {
        gm->boomBox->PlayOneShot(gm->pickup, 1.0f);
        if (target) {
            savedInOrder = false;  // broken for the rest of the try
        }
    }
}

void EggManager::PlayNote(int note) {
    // A note missing from the octave list is simply silent.
    if (note >= 0 && note < static_cast<int>(eggOctave.size())) {
        gm->boomBox->PlayOneShot(eggOctave[static_cast<std::size_t>(note)], kNoteVolume);
    }
}

// ---------------------------------------------------------------------------------------------
// Lost eggs and the end of a try

void EggManager::EggSplashDetection() {
    const int slots = SlotCount();
    for (int i = 0; i < slots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        EggBehaviour* egg = eggBe[s].get();
        // Eggs already lost are skipped, so a repeated check cannot count one twice. A carried egg
        // is inactive and cannot sink.
        if (!egg || egg->isCollected || egg->isLost || !egg->isActiveAndEnabled()) {
            continue;
        }
        if (!OnBoard(*gm, egg->x, egg->y)) {
            continue;
        }
        const auto ex = static_cast<std::size_t>(egg->x);
        const auto ey = static_cast<std::size_t>(egg->y);
        const TileBehaviour* grass = gm->tileBe[ex][ey].get();
        const GameObject* tile = gm->tiles[ex][ey].get();
        // Both the tile's tag and its sunk flag are passed to the rule. A tile without a
        // TileBehaviour counts as not sunk.
        if (rules::EggLostOn(TileTag(tile).value_or(rules::Tag::Untagged),
                             grass && grass->tileSunk)) {
            EggLost(i);
        }
    }
}

// The egg must not have been counted before, as nothing here tests isLost. Its object stays active
// so that the splash can play.
void EggManager::EggLost(int i) {
    assert(i >= 0 && i < SlotCount());
    const auto s = static_cast<std::size_t>(i);
    if (eggBe[s]->animator) {
        eggBe[s]->animator->SetTrigger("Splash");  // its clip calls SplashRipple
    }
    eggBe[s]->isLost = true;
    ++eggsLost;
    if (Ref<Image> icon = uiEggs[s]) {
        if (uiEggSprites.size() > 1) {
            icon->SetSprite(uiEggSprites[1]);
        }
        ScaleIcon(*icon, 1.0f);
        StartRoutine(gm->PopUiImage(icon));
    }
    // Must follow the increment of eggsLost, or the loss of the last egg would not end the try.
    LastEggCheck();
}

void EggManager::LastEggCheck() {
    // With four eggs placed, three collected and one lost end the try, while two collected and one
    // lost do not. The test is for equality, so an egg counted twice would upset it.
    if (eggsInLevel != eggsLost + collectedEggCount) {
        return;
    }
    pc->animator->SetTrigger("Done");
    gm->PauseTimer();
    failedTryCo = StartRoutine(gm->LevelEnded(0));
    gm->PausePlay();
}

// Gives a slot number that can go straight to EggLost, or kNoEgg when no egg in play is on the
// tile.
int EggManager::EggLogCollisionCheck(int x, int y) const {
    int found = kNoEgg;
    const int slots = SlotCount();
    for (int i = 0; i < slots; ++i) {
        if (InPlayOn(i, x, y)) {
            found = i;  // the last one wins
        }
    }
    return found;
}

// ---------------------------------------------------------------------------------------------
// Slots

int EggManager::SlotCount() const {
    // Taking the shortest list keeps a slot valid in all four, even if maxEggCount is raised after
    // the pool was made. Before CreateEggPool has filled the lists the result is 0 and the loops
    // over slots do nothing.
    const auto made = std::min({eggs.size(), eggBe.size(), eggRenderer.size(), uiEggs.size()});
    return std::min(maxEggCount, static_cast<int>(made));
}

bool EggManager::InPlay(int i) const {
    const auto s = static_cast<std::size_t>(i);
    const EggBehaviour* egg = eggBe[s].get();
    // PickUp deactivates the egg, so one in the bird's hands is not in play and cannot be met or
    // crushed.
    return eggs[s] && eggs[s]->activeSelf() && egg && !egg->isCollected && !egg->isLost;
}

bool EggManager::InPlayOn(int i, int x, int y) const {
    return InPlay(i) && eggBe[static_cast<std::size_t>(i)]->x == x &&
           eggBe[static_cast<std::size_t>(i)]->y == y;
}

}  // namespace nw
