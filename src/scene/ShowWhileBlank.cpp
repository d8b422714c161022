/*
 * Each update enables the component's own label according to the watched label's text.
 */
#include "scene/ShowWhileBlank.h"

#include <algorithm>

#include "platform/core/TextLabel.h"

namespace nw {

void ShowWhileBlank::Awake() {
    label_ = GetComponent<TextLabel>();
    Update();
}

void ShowWhileBlank::Update() {
    if (!label_ || !watched) {
        return;
    }
    const std::string& text = watched->text();
    // Empty text counts as blank, since all_of holds for an empty range.
    label_->SetEnabled(std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; }));
}

}  // namespace nw
