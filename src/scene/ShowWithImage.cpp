#include "scene/ShowWithImage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/TextLabel.h"

namespace nw {

void ShowWithImage::Awake() {
    label_ = GetComponent<TextLabel>();
    if (GameObject* parent = gameObject().parent()) {
        image_ = parent->GetComponent<Image>();
    }
}

void ShowWithImage::Update() {
    if (label_ && image_) {
        label_->SetEnabled(image_->enabled());
    }
}

}  // namespace nw
