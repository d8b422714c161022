/*
 * Drives the game frame by frame from script commands. RunFrame sorts each frame's commands into
 * input, which Schedule queues before the platform samples it, and UI events, which Apply turns
 * into direct calls on game objects. The platform supplies the services the scene is built on, and
 * its record of each frame is kept for callers and for Dump. Frames must be run in order, as every
 * command has to carry the number of the frame about to run.
 */
#include "HeadlessGame.h"

#include <cassert>

#include "StateDump.h"
#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "platform/core/Display.h"
#include "platform/core/Slider.h"
#include "player/PlayerController.h"
#include "ui/RewardedAdsButton.h"
#include "ui/UiManager.h"

namespace nw::sim {

namespace {
// Decides which path a command takes in RunFrame: true sends it to Apply, false to Schedule.
bool IsUiEvent(const Command& command) {
    return command.kind == CommandKind::Call || command.kind == CommandKind::Slider ||
           command.kind == CommandKind::Ad;
}

constexpr std::int64_t kTapFinger = 1;

// A missing argument or one that does not start with a number throws, from at() or from std::stoi.
int IntArgument(const Command& command) {
    return std::stoi(command.args.at(0));
}
}  // namespace

// The order matters: the screen size is set before any scene object exists, the scene is built on
// the platform's services, and loading finishes only after NestwardScene has been built in it. The
// UI input comes last and gets the same window size as the display, so that taps and layout agree.
HeadlessGame::HeadlessGame(HeadlessGameOptions options) : dt_(options.dt) {
    platform_ = std::make_unique<HeadlessPlatform>(
        std::move(options.packaged), options.dataPath,
        HeadlessPlatform::Options{options.seed, options.android});
    platform_->display().SetSize(options.width, options.height);
    scene_ = std::make_unique<Scene>(platform_->services());
    game_ = std::make_unique<NestwardScene>(*scene_);
    scene_->FinishLoading();
    ui_ = std::make_unique<UiInput>(*scene_);
    ui_->SetInjector(&platform_->input());
    ui_->SetWindowSize(options.width, options.height);
}

HeadlessGame::~HeadlessGame() {
    // The scene's objects go before the assets they point at.
    ui_.reset();
    // Left to the members' reverse order, game_ would go before scene_; the explicit resets turn
    // that round. platform_ is not reset here, so it outlives all three and goes after this body.
    scene_.reset();
    game_.reset();
}

const FrameRecord& HeadlessGame::RunFrame(const std::vector<Command>& commands) {
    scene_->BeginFrame(dt_);
    // Taken once up front, because both the loop below and the second pass after StartPending
    // depend on it.
    const bool firstFrame = nextFrame_ == 0;
    for (const Command& command : commands) {
        assert(command.frame == nextFrame_);
        if (!IsUiEvent(command)) {
            Schedule(command);
        } else if (!firstFrame) {
            Apply(command);
        }
    }
    ui_->BeginFrame();
    platform_->BeginFrame(nextFrame_);
    // UI events of frame 0 have to wait for this call, so the first loop skips them and the loop
    // below applies them, still in script order.
    scene_->StartPending();
    if (firstFrame) {
        for (const Command& command : commands) {
            if (IsUiEvent(command)) {
                Apply(command);
            }
        }
    }
    scene_->FinishFrame();
    // The returned reference points at this member, so the next RunFrame overwrites what it shows;
    // a caller that compares frames must copy the record.
    lastRecord_ = platform_->TakeFrameRecord();
    // Moves on last, since the assertion and the platform's BeginFrame need the current number.
    ++nextFrame_;
    return lastRecord_;
}

void HeadlessGame::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

// Queues input without touching game objects directly. Kinds it does not handle fall through to
// the default and do nothing.
void HeadlessGame::Schedule(const Command& command) {
    switch (command.kind) {
        case CommandKind::Press:
            // Walks all actions and picks those in the set, so actions pressed in one command go
            // in by enum order.
            for (std::size_t i = 0; i < kActionCount; ++i) {
                if (command.actions.Contains(static_cast<Action>(i))) {
                    ui_->Press(static_cast<Action>(i));
                }
            }
            break;
        case CommandKind::Tap:
            // A finger down and up within the frame, at a point of the headless screen.
            ui_->PointerDown(kTapFinger, command.point);
            // The finger is lifted before the next command is handled, so one finger number is
            // enough for several taps in a frame.
            ui_->PointerUp(kTapFinger, command.point);
            break;
        case CommandKind::Gamepads:
            platform_->input().SetGamepadsFrom(command.frame, command.gamepads);
            break;
        default:
            break;  // dumps are the runner's business
    }
}

void HeadlessGame::Apply(const Command& command) {
    GameManager& gm = game_->gm();
    UiManager& um = game_->um();
    if (command.kind == CommandKind::Slider) {
        Slider* slider =
            command.args.at(0) == "volume" ? um.sliderVolume.get() : um.sliderSpeed.get();
        slider->SetValue(command.value);
        return;
    }
    if (command.kind == CommandKind::Ad) {
        platform_->ads().Report(command.result);
        return;
    }
    const std::string& op = command.operation;
    if (op == "StartGame") {
        gm.StartGame();
    } else if (op == "ShowMenu") {
        um.ShowMenu(IntArgument(command));
    } else if (op == "CloseMenus") {
        // Only the exact word "true" gives true; any other text counts as false.
        um.CloseMenus(command.args.at(0) == "true");
    } else if (op == "LoadLevelNumber") {
        um.LoadLevelNumber(IntArgument(command));
    } else if (op == "ToggleMusic") {
        gm.ToggleMusic();
    } else if (op == "SetQuality") {
        um.SetQuality(IntArgument(command));
    } else if (op == "VolumeLevel") {
        um.VolumeLevel(IntArgument(command));
    } else if (op == "StartEraseTimer") {
        game_->ed().StartEraseTimer();
    } else if (op == "ShowRewardedVideo") {
        // Does nothing when the scene holds no such button.
        if (auto* button = scene_->FindComponent<RewardedAdsButton>(true)) {
            button->ShowRewardedVideo();
        }
    } else if (op == "QuitToDesktop") {
        um.QuitToDesktop();
    } else if (op == "ToggleTinyCrownOfLegend") {
        game_->pc().ToggleTinyCrownOfLegend();
    } else {
        assert(false && "the script parser admits only known operations");
    }
}

std::string HeadlessGame::Dump() const {
    return DumpState(*scene_, *game_, lastRecord_, ui_->FocusedControl());
}

bool HeadlessGame::quitRequested() const {
    return platform_->display().quitRequested();
}

}  // namespace nw::sim
