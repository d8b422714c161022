/*
 * Keeps the dots on an egg's shell in step with the material the shell wears. Awake looks up the
 * shell and its dots once; Update then works out the slot and touches the dots when it has
 * changed.
 */
#include "scene/EggOrderMarks.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/MeshRenderer.h"

namespace nw {

void EggOrderMarks::Awake() {
    if (gameObject().childCount() == 0) {
        return;
    }
    GameObject& shell = gameObject().child(0);
    shell_ = shell.GetComponent<MeshRenderer>();
    for (int dot = 0; dot < kSlots; ++dot) {
        dots_[static_cast<std::size_t>(dot)] = shell.Find("Dot" + std::to_string(dot));
    }
}

int EggOrderMarks::slotShown() const {
    if (!shell_) {
        return -1;
    }
    for (std::size_t slot = 0; slot < slotMaterials_.size(); ++slot) {
        // Compares material identity, so a copy with the same colour does not match.
        if (shell_->material() == slotMaterials_[slot]) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

void EggOrderMarks::Update() {
    const int slot = slotShown();
    // slotShown never returns the initial -2, so the first Update always sets the dots.
    if (slot == shown_) {
        return;
    }
    shown_ = slot;
    for (int dot = 0; dot < kSlots; ++dot) {
        if (GameObject* mark = dots_[static_cast<std::size_t>(dot)].get()) {
            // Slot 2 shows dots 0, 1 and 2; slot -1 hides all four.
            mark->SetActive(dot <= slot);
        }
    }
}

}  // namespace nw
