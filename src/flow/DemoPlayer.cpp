#include "flow/DemoPlayer.h"

#include <string_view>

#include "board/EggManager.h"
#include "flow/GameManager.h"
#include "platform/core/InputSource.h"
#include "platform/core/PackagedFiles.h"
#include "platform/core/TextLabel.h"
#include "player/PlayerController.h"

namespace nw {

namespace {

// A press counts from the first frame at or past its time, less a little for rounding.
constexpr double kTimeSlack = 1e-4;
// Every press a little later than the script has it, so that where in its frame the demo's
// reset falls cannot make a press come early: every committed solution still wins with its
// presses up to 0.1 s late.
constexpr double kLag = 2.0 * DemoScript::kFrameSeconds;

}  // namespace

const DemoScript* DemoPlayer::Solution() {
    const auto level = static_cast<std::size_t>(gm->curLevelNum);
    if (level >= gm->levelFileNames.size()) {
        return nullptr;
    }
    const std::string name =
        gm->levelFileNames[level] + (gm->playerData.flipX ? ".mirror.solution" : ".solution");
    if (name != solutionFor_) {
        solutionFor_ = name;
        solution_.reset();
        if (auto bytes = services().packaged->Read(name)) {
            const std::string_view text(reinterpret_cast<const char*>(bytes->data()),
                                        bytes->size());
            solution_ = DemoScript::Parse(text);
        }
    }
    return solution_ ? &*solution_ : nullptr;
}

bool DemoPlayer::Offered() {
    // The try now showing is gm->tries - 1; the ones before it failed.
    const int failed = gm->tries - 2;
    return !running_ && gm->inGame && gm->playing && !gm->menuOpen && !gm->pc->playerDead &&
           gm->Coins() >= 1 && failed >= kFailedTriesBeforeOffer && Solution() != nullptr;
}

bool DemoPlayer::ControlsInput() const {
    return running_ || endedFrame_ == time().frameCount;
}

bool DemoPlayer::Pressed(Action action) {
    if (!running_) {
        return false;
    }
    const std::int64_t frame = time().frameCount;
    if (frame != pressFrame_) {
        pressFrame_ = frame;
        press_.reset();
        const auto& presses = solution_->presses();
        if (next_ < presses.size() &&
            time().time - startTime_ >= presses[next_].seconds + kLag - kTimeSlack) {
            press_ = presses[next_++].action;
        }
    }
    return press_ == action;
}

bool DemoPlayer::AnyKeyPressed() const {
    for (std::size_t i = 0; i < kActionCount; ++i) {
        if (services().input->GetButtonDown(static_cast<Action>(i))) {
            return true;
        }
    }
    return false;
}

void DemoPlayer::Update() {
    if (running_) {
        if (AnyKeyPressed()) {
            End();
        }
    } else if (Offered() && services().input->GetButtonDown(kShowMeAction)) {
        Begin();
    }
    ShowPrompt();
}

void DemoPlayer::ShowPrompt() {
    if (!promptTMP) {
        return;
    }
    if (running_) {
        promptTMP->SetText("Watch the bird! Any key stops");
        promptTMP->SetEnabled(true);
    } else if (Offered()) {
        promptTMP->SetText("Stuck? Y: Show me");
        promptTMP->SetEnabled(true);
    } else {
        promptTMP->SetEnabled(false);
    }
}

void DemoPlayer::Begin() {
    if (!Offered()) {
        return;
    }
    savedRecord_ = gm->playerData;
    savedCoins_ = gm->Coins();
    savedTries_ = gm->tries - 1;
    savedSeeds_ = gm->pc->seeds;
    running_ = true;
    next_ = 0;
    pressFrame_ = -1;
    gm->tries = savedTries_;  // the reset shows this try's number again: the demo is no try
    gm->ResetCameraRotation();
    gm->ResetLevel();
    startTime_ = time().time;
}

void DemoPlayer::End() {
    if (!running_) {
        return;
    }
    running_ = false;
    endedFrame_ = time().frameCount;
    // A win or a death of the demo may still be on its way to the next level or a reset.
    gm->pc->nextLevelCo.Stop();
    gm->em->failedTryCo.Stop();
    gm->deathCo.Stop();
    gm->playerData = savedRecord_;
    gm->tries = savedTries_;
    gm->pc->seeds = savedSeeds_;
    gm->SetCoins(savedCoins_);
    gm->ResetCameraRotation();
    gm->ResetLevel();
}

}  // namespace nw
