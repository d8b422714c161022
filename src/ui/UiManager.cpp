#include "ui/UiManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Button.h"
#include "platform/core/Display.h"
#include "platform/core/Haptics.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"
#include "player/PlayerController.h"
#include "progress/SettingsTable.h"

namespace nw {

namespace {
// The quality buttons are the first children of their panel, one per quality level.
constexpr int kQualityButtonCount = Display::kMaxQuality + 1;
// Entries of buttonColorsForGfx.
constexpr std::size_t kGfxColorNotChosen = 0;
constexpr std::size_t kGfxColorChosen = 1;
void Paint(GameObject& target, const Color& color) {
    if (auto* image = target.GetComponent<Image>()) {
        image->SetColor(color);
    } else if (auto* button = target.GetComponent<Button>()) {
        button->SetNormalColor(color);
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void UiManager::Awake() {
    gm = gameObject().GetComponentInParent<GameManager>();
    ed = gameObject().GetComponentInParent<EditorManager>();
    levelSelector = Menu(kLevelSelectMenu);
}

// ---------------------------------------------------------------------------------------------
// Menus

GameObject* UiManager::Menu(int m) const {
    if (m < 0 || static_cast<std::size_t>(m) >= uiMenus.size()) {
        return nullptr;
    }
    return uiMenus[static_cast<std::size_t>(m)].get();
}

bool UiManager::MenuShowing(int m) const {
    const GameObject* menu = Menu(m);
    return menu && menu->activeSelf();
}

void UiManager::ShowMenu(int m) {
    GameObject* menu = Menu(m);
    if (!menu) {
        return;  // a UI binding or script naming a menu the scene does not have
    }
    Pulse();
    if (hand) {
        hand->SetActive(m == kOutOfCoinsMenu);
    }
    lastMenu = m;
    if (menu->activeSelf()) {
        // The same menu again toggles it shut (the gamepad's "Start" and "Back" work this way).
        menu->SetActive(false);
        MenuDefaults();
        StopRipples();
        gm->SetMenuOpen(false);
    } else {
        CloseMenus(false);
        menu->SetActive(true);
        StartRipples();
        gm->SetMenuOpen(true);
    }
    ShowRewardedAdsUnlessSelectingLevel();
}

void UiManager::MenuDefaults() {
    if (GameObject* menu = Menu(gm->inGame ? kInGameMenu : kTitleMenu)) {
        menu->SetActive(true);
    }
}

void UiManager::CloseMenus(bool menuDefaults) {
    Pulse();
    for (const Ref<GameObject>& menu : uiMenus) {
        if (menu) {
            menu->SetActive(false);
        }
    }
    ed->StopEraseTimer();
    if (menuDefaults) {
        MenuDefaults();
    }
    if (gm->inGame) {
        StopRipples();
        gm->SetMenuOpen(false);
    }
    // Settings changed in the settings menu are kept once the player leaves it for play.
    if (lastMenu == kSettingsMenu && menuDefaults) {
        ed->SavePlayerData();
    }
    ShowRewardedAdsUnlessSelectingLevel();
}

void UiManager::ShowRewardedAdsUnlessSelectingLevel() {
    if (rewardedAds) {
        rewardedAds->SetActive(!(levelSelector && levelSelector->activeSelf()));
    }
}

// ---------------------------------------------------------------------------------------------
// Ripples behind the menus, and play paused while they show

void UiManager::StartRipples() {
    gm->PausePlay();
    if (!gm->gamepadController && touchControls) {
        touchControls->SetActive(false);
    }
    rippleCo.Stop();
    rippleCo = StartRoutine(gm->RandomRipples());
}

void UiManager::Ripples() {
    StartRipples();
}

void UiManager::StopRipples() {
    // Only a running try goes on: one that has ended (won, lost, timed out, the bird dead) or
    // waits for coins stops the clock, and its end decides what comes next.
    if (gm->timing && !gm->pc->playerDead) {
        gm->ResumePlay();
    }
    if (!gm->gamepadController && touchControls) {
        touchControls->SetActive(true);
    }
    rippleCo.Stop();
}

// ---------------------------------------------------------------------------------------------
// Settings

void UiManager::SetVolume() {
    Pulse();
    const float position = sliderVolume->value();
    gm->gameMusic->SetVolume(settings::VolumeOf(position) * gm->musicVolumeVar);
    gm->boomBox->SetVolume(settings::VolumeOf(position));
    gm->boomBox->PlayOneShot(gm->beep, 1.0f);
    gm->playerData.volumeSliderPosition = position;
}

void UiManager::VolumeLevel(int change) {
    float level = gm->boomBox->volume();
    switch (change) {
        case 1:
            if (level < 1.0f) {
                level += 0.1f;
            }
            break;
        case -1:
            if (level > 0.1f) {
                level -= 0.1f;
            }
            break;
        case 0:
            level = level > 0.0f ? 0.0f : 0.5f;  // a mute toggle
            break;
        default:
            break;
    }
    volume = level;
    gm->boomBox->SetVolume(volume);
    gm->boomBox->PlayOneShot(gm->beep, 1.0f);
}

void UiManager::SetGameSpeed() {
    Pulse();
    const float position = UsableSpeedPosition();
    scene().time().timeScale = settings::TimeScaleOf(position);
    gm->playerData.speedSliderPosition = position;
}

float UiManager::UsableSpeedPosition() {
    const float position = sliderSpeed->value();
    if (position > 0.0f) {
        return position;
    }
    // A scale of 0 would freeze every timer, routine and step for good.
    const float lowest =
        sliderSpeed->minValue() > 0.0f ? sliderSpeed->minValue() : settings::kSpeed.lowest;
    sliderSpeed->SetValueWithoutNotify(lowest);
    return lowest;
}

void UiManager::SetQuality(int quality) {
    Pulse();
    // The display keeps to its levels; the buttons and the record follow what it took.
    quality = std::clamp(quality, Display::kMinQuality, Display::kMaxQuality);
    services().display->SetQualityLevel(quality);
    ColourQualityButtons(quality);
    gm->playerData.visualQuality = quality;
}

void UiManager::ColourQualityButtons(int chosen) {
    if (!QualityButtonPanel || buttonColorsForGfx.size() <= kGfxColorChosen) {
        return;
    }
    GameObject& panel = *QualityButtonPanel;
    const auto buttons = std::min<std::size_t>(kQualityButtonCount, panel.childCount());
    for (std::size_t i = 0; i < buttons; ++i) {
        Paint(panel.child(i), buttonColorsForGfx[kGfxColorNotChosen]);
    }
    if (static_cast<std::size_t>(chosen) < buttons) {
        Paint(panel.child(static_cast<std::size_t>(chosen)), buttonColorsForGfx[kGfxColorChosen]);
    }
}

// ---------------------------------------------------------------------------------------------
// Level loading and quitting

void UiManager::LoadLevelNumber(int levelNumber) {
    ed->LoadLevelNumber(levelNumber);
}

void UiManager::QuitToDesktop() {
    ed->SavePlayerData();
    if (closingNote) {
        closingNote->SetActive(true);  // the player sees at once that the press was taken
    }
    // A moment's grace, so the player sees the save's disk icon before the app goes.
    Invoke(
        "ReallyQuit", [this] { ReallyQuit(); }, 2.0f);
}

void UiManager::ReallyQuit() {
    services().display->Quit();
}

void UiManager::Pulse() const {
    services().haptics->Pulse(HapticPulse::Medium);
}

}  // namespace nw
