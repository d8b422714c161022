#pragma once
// The menus and the settings: shows one menu at a time (or the default one), pauses play and
// plays random ripples while a menu is open, applies volume, game speed and graphics quality,
// and quits the app.

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {

class EditorManager;
class GameManager;
class Image;
class PlayerController;
class Slider;
class Toggle;

class UiManager : public Component {
  public:
    // Menu indexes the code gives meaning to.
    static constexpr int kInGameMenu = 0;
    static constexpr int kTitleMenu = 1;
    static constexpr int kSettingsMenu = 2;
    static constexpr int kLevelSelectMenu = 3;
    static constexpr int kCompletedMenu = 4;
    static constexpr int kCompletedAgainMenu = 5;
    static constexpr int kOutOfCoinsMenu = 6;

    UiManager() = default;
    UiManager(const UiManager&) = default;

    Ref<GameObject> levelSelector;
    Ref<GameObject> rewardedAds;
    Ref<GameObject> hand;
    Ref<GameManager> gm;
    Ref<EditorManager> ed;
    Ref<PlayerController> pc;
    std::vector<Ref<GameObject>> uiMenus;
    Ref<Slider> sliderVolume;
    Ref<Slider> sliderSpeed;
    Ref<Toggle> musicToggle;
    std::vector<Color> buttonColorsForGfx;
    std::vector<Color> starredButtonColors;
    int lastMenu = 0;
    Co rippleCo;
    float volume = 0.5f;
    Ref<Image> timerImage;
    Ref<Image> diskImage;
    Ref<GameObject> QualityButtonPanel;
    Ref<GameObject> touchControls;
    Ref<GameObject> xButton;
    Ref<GameObject> closingNote;  // shown from the quit button's press until the app ends

    void ShowMenu(int m);
    void MenuDefaults();
    void CloseMenus(bool menuDefaults);
    void StartRipples();
    void Ripples();
    void StopRipples();
    void SetVolume();
    void VolumeLevel(int change);
    void SetGameSpeed();
    void SetQuality(int quality);
    void LoadLevelNumber(int levelNumber);
    void QuitToDesktop();
    void ReallyQuit();

    // Whether menu m shows (a menu index outside uiMenus never does).
    bool MenuShowing(int m) const;

  protected:
    void Awake() override;

  private:
    GameObject* Menu(int m) const;  // null for an index outside uiMenus
    void ShowRewardedAdsUnlessSelectingLevel();
    float UsableSpeedPosition();
    void ColourQualityButtons(int chosen);
    void Pulse() const;
};

}  // namespace nw
