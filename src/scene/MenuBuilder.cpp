#include "scene/MenuBuilder.h"

#include <cassert>
#include <string>

#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"
#include "scene/LevelGridLayout.h"
#include "scene/NodeMaker.h"
#include "scene/SceneAssets.h"
#include "scene/SceneColors.h"
#include "scene/SceneTuning.h"
#include "scene/UiFactory.h"
#include "ui/EnableButton.h"
#include "ui/SelectButtonOnShow.h"
#include "ui/SelectCurrentLevelButton.h"
#include "ui/UiManager.h"

namespace nw {

namespace {

// A control's event calls `call` on the manager for as long as the manager exists.
template <class Manager, class Call>
auto OnManager(Manager& manager, Call call) {
    return [target = Ref<Manager>(manager), call](auto&&...) {
        if (target) {
            call(*target);
        }
    };
}

// The level-select panel's own children, before the level buttons the game appends.
constexpr std::size_t kFixedLevelSelectChildren = 6;

}  // namespace

MenuBuilder::Parts MenuBuilder::Build(Scene& scene, const SceneAssets& assets,
                                      const SceneManagers& managers,
                                      const Ref<Button>& rewardedButton) {
    NodeMaker make(scene, assets.palette());
    UiFactory ui(make, assets.sprites());
    GameObject& canvas = scene.CreateObject("Menus");
    Parts parts;
    const char* const names[kMenuCount] = {"InGameMenu",      "TitleMenu",     "SettingsMenu",
                                           "LevelSelectMenu", "CompletedMenu", "CompletedAgainMenu",
                                           "OutOfCoinsMenu"};
    for (int m = 0; m < kMenuCount; ++m) {
        parts.menus[static_cast<std::size_t>(m)] = Menu(ui, canvas, names[m]);
    }
    auto menu = [&](int m) -> GameObject& { return *parts.menus[static_cast<std::size_t>(m)]; };
    InGame(ui, menu(UiManager::kInGameMenu), managers);
    Title(ui, menu(UiManager::kTitleMenu), managers, parts);
    Settings(ui, menu(UiManager::kSettingsMenu), managers, parts);
    LevelSelect(ui, menu(UiManager::kLevelSelectMenu), managers);
    Button& onward = Message(ui, menu(UiManager::kCompletedMenu), managers,
                             "Every egg is home! The crown of endless seeds is yours: press B, or "
                             "the crown button, to wear it.",
                             "Onward");
    menu(UiManager::kCompletedMenu).AddComponent<SelectButtonOnShow>().startOnThisButton = onward;
    Button& again =
        Message(ui, menu(UiManager::kCompletedAgainMenu), managers,
                "Every nest is full once more. The pond turns around for another round.", "Onward");
    menu(UiManager::kCompletedAgainMenu).AddComponent<SelectButtonOnShow>().startOnThisButton =
        again;
    Message(ui, menu(UiManager::kOutOfCoinsMenu), managers,
            "Out of coins! Watch a short video for three more.", "Close");
    // The video button on the HUD is the way on from here.
    menu(UiManager::kOutOfCoinsMenu).AddComponent<SelectButtonOnShow>().startOnThisButton =
        rewardedButton;

    UiManager& um = managers.um;
    um.uiMenus.assign(parts.menus.begin(), parts.menus.end());
    um.buttonColorsForGfx = {colors::kGfxNotChosen, colors::kGfxChosen};
    um.starredButtonColors = {colors::kBronze, colors::kSilver, colors::kGold};
    managers.gm.levelButtonHandle = parts.menus[UiManager::kLevelSelectMenu];
    return parts;
}

GameObject& MenuBuilder::Menu(UiFactory& ui, GameObject& canvas, const char* name) {
    GameObject& menu = ui.Group(canvas, name);
    menu.SetActive(false);  // the game shows its menus
    return menu;
}

void MenuBuilder::InGame(UiFactory& ui, GameObject& menu, const SceneManagers& managers) {
    Button& pause = ui.CaptionedButton(menu, "PauseButton", "II", {600.0f, 180.0f});
    pause.AddListener(
        OnManager(managers.um, [](UiManager& um) { um.ShowMenu(UiManager::kSettingsMenu); }));
    ui.Label(menu, "RestartHint", "A: try again", {0.0f, -330.0f});
}

void MenuBuilder::Title(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                        Parts& parts) {
    ui.Label(menu, "Title", "Nestward", {0.0f, 200.0f});
    Button& start = ui.CaptionedButton(menu, "StartButton", "Play", {0.0f, 60.0f});
    start.AddListener(OnManager(managers.gm, [](GameManager& gm) { gm.StartGame(); }));
    start.gameObject().AddComponent<EnableButton>();
    Button& settings = ui.CaptionedButton(menu, "SettingsButton", "Settings", {0.0f, -20.0f});
    settings.AddListener(
        OnManager(managers.um, [](UiManager& um) { um.ShowMenu(UiManager::kSettingsMenu); }));
    Button& levels = ui.CaptionedButton(menu, "LevelSelectButton", "Levels", {0.0f, -100.0f});
    levels.AddListener(
        OnManager(managers.um, [](UiManager& um) { um.ShowMenu(UiManager::kLevelSelectMenu); }));
    levels.gameObject().AddComponent<EnableButton>();
    QuitButton(ui, menu, managers, -180.0f);
    menu.AddComponent<SelectButtonOnShow>().startOnThisButton = start;
    parts.startButton = start;
    parts.levelSelectButton = levels;
}

void MenuBuilder::Settings(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                           Parts& parts) {
    ui.Picture(menu, "Background", "panel", colors::kPanel, {0.0f, 0.0f});
    ui.Label(menu, "Title", "Settings", {0.0f, 260.0f});
    Sliders(ui, menu, managers, parts);
    QualityButtons(ui, menu, managers, parts);
    Erase(ui, menu, managers, parts);
    CloseButton(ui, menu, managers, "Close", -260.0f);
    QuitButton(ui, menu, managers, -320.0f);
    menu.AddComponent<SelectButtonOnShow>().startOnThisSlider = parts.volumeSlider;
}

// Volume in whole steps 0 to 10; game speed 5 to 20, where 10 is normal speed.
void MenuBuilder::Sliders(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                          Parts& parts) {
    ui.Label(menu, "VolumeCaption", "Volume", {-200.0f, 180.0f});
    Slider& volume = ui.WholeSlider(menu, "VolumeSlider", tuning::kVolumeMin, tuning::kVolumeMax,
                                    tuning::kVolumeDefault, {80.0f, 180.0f});
    volume.AddListener(OnManager(managers.um, [](UiManager& um) { um.SetVolume(); }));
    ui.Label(menu, "SpeedCaption", "Game speed", {-200.0f, 120.0f});
    Slider& speed = ui.WholeSlider(menu, "SpeedSlider", tuning::kSpeedMin, tuning::kSpeedMax,
                                   tuning::kSpeedDefault, {80.0f, 120.0f});
    speed.AddListener(OnManager(managers.um, [](UiManager& um) { um.SetGameSpeed(); }));
    ui.Label(menu, "MusicCaption", "Music", {-200.0f, 60.0f});
    Toggle& music = ui.Switch(menu, "MusicToggle", true, {80.0f, 60.0f});
    music.AddListener(OnManager(managers.gm, [](GameManager& gm) { gm.ToggleMusic(); }));
    managers.um.sliderVolume = volume;
    managers.um.sliderSpeed = speed;
    managers.um.musicToggle = music;
    parts.volumeSlider = volume;
    parts.speedSlider = speed;
    parts.musicToggle = music;
}

// Children 0, 1 and 2 of the panel are the buttons of quality levels 0, 1 and 2.
void MenuBuilder::QualityButtons(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                                 Parts& parts) {
    ui.Label(menu, "QualityCaption", "Look", {-200.0f, 0.0f});
    GameObject& panel = ui.Group(menu, "QualityButtonPanel", {80.0f, 0.0f});
    const char* const captions[kQualityLevels] = {"Fast", "Balanced", "Fancy"};
    for (int quality = 0; quality < kQualityLevels; ++quality) {
        Button& button = ui.CaptionedButton(panel, captions[quality], captions[quality],
                                            {(static_cast<float>(quality) - 1.0f) * 130.0f, 0.0f});
        button.AddListener(
            OnManager(managers.um, [quality](UiManager& um) { um.SetQuality(quality); }));
        parts.qualityButtons[static_cast<std::size_t>(quality)] = button;
    }
    managers.um.QualityButtonPanel = panel;
}

// The erase button's own label reads " " until it is pressed; the countdown digits show only
// while the erase counts down.
void MenuBuilder::Erase(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                        Parts& parts) {
    ui.Label(menu, "EraseCaption", "Erase progress", {-200.0f, -80.0f});
    Button& erase = ui.CaptionedButton(menu, "EraseButton", " ", {80.0f, -80.0f});
    erase.AddListener(OnManager(managers.ed, [](EditorManager& ed) { ed.StartEraseTimer(); }));
    TextLabel& countdown = ui.Label(menu, "EraseCountdown", "5", {180.0f, -80.0f});
    countdown.SetEnabled(false);
    managers.ed.eraseButtonTMP = erase.gameObject().child(0).GetComponent<TextLabel>();
    managers.ed.eraseCountdownTMP = countdown;
    parts.eraseButton = erase;
}

// The panel is both menu 3 and the parent of the level buttons: its six fixed children come
// first, the buttons follow in a grid.
void MenuBuilder::LevelSelect(UiFactory& ui, GameObject& panel, const SceneManagers& managers) {
    ui.Picture(panel, "Background", "panel", colors::kPanel, {0.0f, 0.0f});
    ui.Label(panel, "Title", "Choose a level", {0.0f, 250.0f});
    CloseButton(ui, panel, managers, "Back", -300.0f).gameObject().SetName("BackButton");
    ui.Picture(panel, "LilyLeft", "lily_decoration", colors::kIcon, {-560.0f, -280.0f});
    ui.Picture(panel, "LilyRight", "lily_decoration", colors::kIcon, {560.0f, -280.0f});
    ui.Picture(panel, "Ribbon", "ribbon", colors::kIcon, {0.0f, 250.0f});
    assert(panel.childCount() == kFixedLevelSelectChildren);
    panel.AddComponent<SelectCurrentLevelButton>().gm = managers.gm;
    panel.AddComponent<LevelGridLayout>(kFixedLevelSelectChildren, 10, glm::vec2(-288.0f, 160.0f),
                                        glm::vec2(64.0f, 64.0f));
}

Button& MenuBuilder::Message(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                             const char* text, const char* closeCaption) {
    ui.Picture(menu, "Background", "panel", colors::kPanel, {0.0f, 0.0f});
    ui.Label(menu, "Message", text, {0.0f, 60.0f});
    return CloseButton(ui, menu, managers, closeCaption, -120.0f);
}

Button& MenuBuilder::CloseButton(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                                 const char* caption, float y) {
    Button& close = ui.CaptionedButton(menu, "CloseButton", caption, {0.0f, y});
    close.AddListener(OnManager(managers.um, [](UiManager& um) { um.CloseMenus(true); }));
    return close;
}

Button& MenuBuilder::QuitButton(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                                float y) {
    Button& quit = ui.CaptionedButton(menu, "QuitButton", "Quit", {0.0f, y});
    quit.AddListener(OnManager(managers.um, [](UiManager& um) { um.QuitToDesktop(); }));
    return quit;
}

}  // namespace nw
