#include "board/PadBehaviour.h"

#include "board/Bird.h"
#include "board/Board.h"
#include "board/TileTags.h"
#include "platform/core/Animator.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Scene.h"

namespace nw {

void PadBehaviour::Awake() {
    ExposeEntryPoint("DipSound", [this] { DipSound(); });
    ExposeEntryPoint("TagWater", [this] { TagWater(); });
    ExposeEntryPoint("PadRipple", [this] { PadRipple(); });
    ExposeEntryPoint("TagPad", [this] { TagPad(); });
}

void PadBehaviour::Start() {
    animator = GetComponent<Animator>();
    gm = scene().FindComponent<Board>(true);
    pc = scene().FindComponent<Bird>(true);
    SetTileTag(gameObject(), rules::Tag::Pad);
}

void PadBehaviour::Dip() {
    // A trigger set during the dip would wait for its end and take the pad under once more.
    if (animator && !animator->IsInState("Pad_dip")) {
        animator->SetTrigger("Dip");
    }
}

void PadBehaviour::StopDip() {
    if (animator) {
        animator->ResetTrigger("Dip");
        animator->Play("Pad_idle");
    }
}

void PadBehaviour::DipSound() {
    gm->boomBox->PlayOneShot(gm->dip, 1.0f);
}

// The pad is under: a bird still standing on it drowns, and a dash may jump it.
void PadBehaviour::TagWater() {
    SetTileTag(gameObject(), rules::Tag::Water);
    if (pc->x == x && pc->y == y) {
        gm->PlayerDead();
    }
}

void PadBehaviour::TagPad() {
    SetTileTag(gameObject(), rules::Tag::Pad);
    gm->boomBox->PlayOneShot(gm->dip, 1.0f);
}

void PadBehaviour::PadRipple() {
    gm->Ripple(x, y, 1.0f);
}

}  // namespace nw
