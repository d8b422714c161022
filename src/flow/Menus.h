#pragma once
// The menus and the HUD's widgets as the game's flow sees them: which menu to show or close,
// the settings' controls it sets from the progress record and reads back, and the few widgets
// it shows or paints (the try timer, the disk while saving, the crown button). UiManager is the
// scene's one Menus; GameManager and EditorManager reach it as Menus, so the flow never includes
// the ui layer above it.

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Image;
class Slider;
class Toggle;

class Menus : public Component {
  public:
    // Menu indexes the code gives meaning to.
    static constexpr int kInGameMenu = 0;
    static constexpr int kTitleMenu = 1;
    static constexpr int kSettingsMenu = 2;
    static constexpr int kLevelSelectMenu = 3;
    static constexpr int kCompletedMenu = 4;
    static constexpr int kCompletedAgainMenu = 5;
    static constexpr int kOutOfCoinsMenu = 6;

    Menus() = default;
    Menus(const Menus&) = default;

    Ref<Slider> sliderVolume;
    Ref<Slider> sliderSpeed;
    Ref<Toggle> musicToggle;
    std::vector<Color> starredButtonColors;
    Ref<Image> timerImage;
    Ref<Image> diskImage;
    Ref<GameObject> touchControls;
    Ref<GameObject> xButton;

    // --- What the game asks of the menus (UiManager answers) ---
    virtual void ShowMenu(int m) = 0;
    virtual void CloseMenus(bool menuDefaults) = 0;
    // Random ripples on the title screen's pond.
    virtual void Ripples() = 0;
    virtual void SetQuality(int quality) = 0;
};

}  // namespace nw
