#pragma once
// The desktop's rewarded "video": a ten-second feature of the pond drawn by the game itself,
// with a countdown and a skip button. The local ad provider shows and ends it (AdPresenter);
// the skip button asks the provider to skip. It runs on real time, whatever the game speed.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LocalAdService.h"
#include "platform/core/Ref.h"

namespace nw {

class Button;
class TextLabel;

class AdVideoScreen : public Component, public AdPresenter {
  public:
    AdVideoScreen() = default;
    AdVideoScreen(const AdVideoScreen& other) : Component(other), AdPresenter() {}
    AdVideoScreen& operator=(const AdVideoScreen&) = delete;

    Ref<TextLabel> countdownLabel;
    Ref<Button> skipButton;
    std::vector<Ref<GameObject>> fish;   // swim round the pond
    Ref<GameObject> duckling;            // paddles across
    std::vector<Ref<GameObject>> rings;  // ripples that grow and fade
    std::function<void()> onSkip;        // the provider's skip, wired by the app

    void BeginVideo(float seconds) override;
    void VideoProgress(float secondsLeft) override;
    void EndVideo() override;

    float elapsed() const { return elapsed_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Animate();

    float elapsed_ = 0.0f;
};

}  // namespace nw
