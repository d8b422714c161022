#pragma once
// "Show me": after three failed tries on a level the player may watch the bird play its
// perfect solution, the one packaged beside the level (NAME.solution, or NAME.mirror.solution
// in mirror mode). The demo is a try of the real game whose presses come from that solution:
// it spends no coin, changes nothing of the progress (the record is put back as it was and
// nothing is saved meanwhile), and any key the player presses ends it, as the win does.

#include <cstdint>
#include <optional>
#include <string>

#include "flow/DemoScript.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/DemoInput.h"
#include "progress/PlayerData.h"

namespace nw {

class GameManager;
class TextLabel;

class DemoPlayer : public DemoInput {
  public:
    static constexpr int kFailedTriesBeforeOffer = 3;
    static constexpr Action kShowMeAction = Action::Y;

    Ref<GameManager> gm;
    Ref<TextLabel> promptTMP;  // the offer, or while the demo runs how to end it

    // The level has a solution to show, three tries on it have failed, and play is on.
    bool Offered();
    bool Running() const override { return running_; }
    bool ControlsInput() const override;
    bool Pressed(Action action) override;

    void Begin();
    void End();

  protected:
    void Update() override;

  private:
    const DemoScript* Solution();
    bool AnyKeyPressed() const;
    void ShowPrompt();

    bool running_ = false;
    std::int64_t endedFrame_ = -1;
    double startTime_ = 0.0;
    std::size_t next_ = 0;
    std::int64_t pressFrame_ = -1;
    std::optional<Action> press_;
    // The solution of the level on the board, read once per level and mode.
    std::string solutionFor_;
    std::optional<DemoScript> solution_;
    // What the demo puts back.
    PlayerData savedRecord_;
    int savedCoins_ = 0;
    int savedTries_ = 0;  // the try showing when the demo began
    int savedSeeds_ = 0;
};

}  // namespace nw
