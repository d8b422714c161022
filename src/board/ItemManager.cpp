#include "board/ItemManager.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "board/Bird.h"
#include "board/Board.h"
#include "board/ItemTemplates.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "rules/Items.h"

namespace nw {

void ItemManager::Awake() {
    gm = GetComponent<Board>();
    ed = GetComponent<ItemTemplates>();
    if (!pc) {
        pc = scene().FindComponent<Bird>(true);
    }
}

void ItemManager::CreateItems() {
    const std::vector<ItemData> none;
    const std::vector<ItemData>& records = gm->levelData.itemData ? *gm->levelData.itemData : none;
    for (int k = 0; k < maxItemCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        Item item;
        if (slot < records.size()) {
            const ItemData& record = records[slot];
            item.itemName = record.itemName.value_or("");
            item.x = gm->FlipX(record.x);
            item.y = record.y;
            item.kind = rules::ItemKindOf(record.itemID);
            const auto id = static_cast<std::size_t>(record.itemID);
            if (record.itemID >= 0 && id < ed->itemTemplateArray.size() &&
                ed->itemTemplateArray[id]) {
                // The template's own local placement; ResetItems puts it on its tile.
                GameObject& made =
                    scene().Instantiate(*ed->itemTemplateArray[id], gm->gridHandle.get());
                made.SetActive(record.active);
                item.sceneObject = made;
            }
        }
        // A slot the level leaves out keeps an empty Item: no object, never placed.
        lvlItmArray[slot] = std::move(item);
    }
}

void ItemManager::ResetItems() {
    hasItems = false;
    if (!gm->levelData.itemData) {
        return;
    }
    const std::vector<ItemData>& records = *gm->levelData.itemData;
    const int slots = std::min(maxItemCount, static_cast<int>(records.size()));
    for (int k = 0; k < slots; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const ItemData& record = records[slot];
        Item& item = lvlItmArray[slot];
        if (!record.active || !item.sceneObject) {
            continue;  // inactive records leave their objects hidden
        }
        item.x = gm->FlipX(record.x);
        item.sceneObject->SetActive(true);
        item.found = false;
        item.sceneObject->SetLocalPosition(glm::vec3(static_cast<float>(item.x * gm->spacing), 0.0f,
                                                     static_cast<float>(record.y * gm->spacing)));
        hasItems = true;
    }
}

void ItemManager::ItemCollisions() {
    if (!hasItems) {
        return;
    }
    for (Item& item : lvlItmArray) {
        GameObject* object = item.sceneObject.get();
        // An item of no kind the rules know stays where it is.
        if (!object || !object->activeSelf() || item.found || item.x != pc->x || item.y != pc->y ||
            !item.kind) {
            continue;
        }
        gm->boomBox->PlayOneShot(gm->bonus, 1.0f);
        if (*item.kind == rules::ItemKind::Crown) {
            gm->uiCrownImage->SetEnabled(true);
            pc->accessAnimator->SetBool("crown", true);
            pc->accessAnimator->SetBool("halo", false);
            StartRoutine(gm->PopUiImage(gm->uiCrownImage));
            crownFromItem = !gm->infiniteSeeds;  // over the B crown, the crown stays the B one
            gm->infiniteSeeds = true;
        }
        pc->seeds = rules::SeedsAfterItem(*item.kind, pc->seeds);
        gm->UpdateSeedsText(pc->seeds);
        item.found = true;
        object->SetActive(false);
        ++pc->itemsCounter;
    }
}

// The item's crown lasts for the try it was found in, so seed puzzles after it keep their point.
void ItemManager::EndCrownItem() {
    if (!crownFromItem) {
        return;
    }
    pc->TakeOffCrown();
}

}  // namespace nw
