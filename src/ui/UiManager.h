#pragma once
// The menus and the settings: shows one menu at a time (or the default one), pauses play and
// plays random ripples while a menu is open, applies volume, game speed and graphics quality,
// and quits the app.

#include <vector>

#include "flow/Menus.h"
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

class UiManager : public Menus {
  public:
    UiManager() = default;
    UiManager(const UiManager&) = default;

    Ref<GameObject> levelSelector;
    Ref<GameObject> rewardedAds;
    Ref<GameObject> hand;
    Ref<GameManager> gm;
    Ref<EditorManager> ed;
    Ref<PlayerController> pc;
    std::vector<Ref<GameObject>> uiMenus;
    std::vector<Color> buttonColorsForGfx;
    int lastMenu = 0;
    Co rippleCo;
    float volume = 0.5f;
    Ref<GameObject> QualityButtonPanel;
    Ref<GameObject> closingNote;  // shown from the quit button's press until the app ends

    void ShowMenu(int m) override;
    void MenuDefaults();
    void CloseMenus(bool menuDefaults) override;
    void StartRipples();
    void Ripples() override;
    void StopRipples();
    void SetVolume();
    void VolumeLevel(int change);
    void SetGameSpeed();
    void SetQuality(int quality) override;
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
