#include "ui/AdVideoScreen.h"

#include <cmath>
#include <string>

#include "platform/core/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/TextLabel.h"

namespace nw {

void AdVideoScreen::Awake() {
    if (skipButton) {
        skipButton->AddListener([this] {
            if (onSkip) {
                onSkip();
            }
        });
    }
}

void AdVideoScreen::BeginVideo(float seconds) {
    elapsed_ = 0.0f;
    gameObject().SetActive(true);
    VideoProgress(seconds);
    Animate();
}

void AdVideoScreen::VideoProgress(float secondsLeft) {
    if (countdownLabel) {
        // Whole seconds left, counting down as each second passes (a hair of slack for the
        // frame times summed to reach it).
        const int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft - 1e-3f)));
        countdownLabel->SetText("Three coins in " + std::to_string(whole));
    }
}

void AdVideoScreen::EndVideo() {
    gameObject().SetActive(false);
}

void AdVideoScreen::Update() {
    elapsed_ += time().unscaledDeltaTime;
    Animate();
}

// Everything moves on closed curves of the elapsed time, so the feature loops smoothly if a
// provider ever shows it for longer.
void AdVideoScreen::Animate() {
    const float t = elapsed_;
    for (std::size_t i = 0; i < fish.size(); ++i) {
        if (!fish[i]) {
            continue;
        }
        const float phase =
            t * (0.6f + 0.15f * static_cast<float>(i)) + 2.1f * static_cast<float>(i);
        const float radius = 170.0f + 60.0f * static_cast<float>(i);
        fish[i]->SetLocalPosition(
            {radius * std::cos(phase), 0.55f * radius * std::sin(phase), 0.0f});
        // Face along the path: the sprite looks right, so turn by the direction of travel.
        const float heading = std::atan2(0.55f * std::cos(phase), -std::sin(phase));
        fish[i]->SetLocalEulerAngles({0.0f, 0.0f, heading * 57.2957795f});
    }
    if (duckling) {
        const float across = std::fmod(t * 70.0f, 1100.0f) - 550.0f;
        duckling->SetLocalPosition({across, -200.0f + 8.0f * std::sin(t * 5.0f), 0.0f});
        duckling->SetLocalEulerAngles({0.0f, 0.0f, 6.0f * std::sin(t * 3.0f)});
    }
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (!rings[i]) {
            continue;
        }
        const float life = std::fmod(t + 0.8f * static_cast<float>(i), 2.4f) / 2.4f;  // 0..1
        const float scale = 0.3f + 1.7f * life;
        rings[i]->SetLocalScale({scale, scale, 1.0f});
        if (auto* image = rings[i]->GetComponent<Image>()) {
            Color color = image->color();
            color.a = 0.8f * (1.0f - life);
            image->SetColor(color);
        }
    }
}

}  // namespace nw
