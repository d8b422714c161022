/*
 * Awake picks the image to follow once; Update then copies its enabled state to the label and
 * image on the same object.
 */
#include "scene/ShowWithImage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/TextLabel.h"

namespace nw {

void ShowWithImage::Awake() {
    label_ = GetComponent<TextLabel>();
    ownImage_ = GetComponent<Image>();
    // Read only here, so a source set after Awake has no effect.
    if (source) {
        image_ = source;
    } else if (GameObject* parent = gameObject().parent()) {
        image_ = parent->GetComponent<Image>();
    }
}

void ShowWithImage::Update() {
    if (!image_) {
        return;
    }
    if (label_) {
        label_->SetEnabled(image_->enabled());
    }
    if (ownImage_) {
        ownImage_->SetEnabled(image_->enabled());
    }
}

}  // namespace nw
