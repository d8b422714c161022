#pragma once
// The seven menus, by UiManager index: 0 in play, 1 title, 2 settings, 3 level select, 4 and 5
// after the last level, 6 out of coins. Each starts hidden; the game shows them. Their
// controls call the managers' public operations.

#include <array>

#include "platform/core/Ref.h"
#include "scene/SceneManagers.h"

namespace nw {

class Button;
class GameObject;
class Scene;
class SceneAssets;
class Slider;
class Toggle;
class UiFactory;

class MenuBuilder {
  public:
    static constexpr int kMenuCount = 7;
    static constexpr int kQualityLevels = 3;
    static constexpr const char* kRestartHintName = "RestartHint";

    struct Parts {
        std::array<Ref<GameObject>, kMenuCount> menus;
        Ref<Button> startButton;
        Ref<Button> levelSelectButton;
        Ref<Button> eraseButton;
        std::array<Ref<Button>, kQualityLevels> qualityButtons;
        Ref<Slider> volumeSlider;
        Ref<Slider> speedSlider;
        Ref<Toggle> musicToggle;
    };

    // `rewardedButton` is the HUD's video button, which the out-of-coins menu gives the focus.
    static Parts Build(Scene& scene, const SceneAssets& assets, const SceneManagers& managers,
                       const Ref<Button>& rewardedButton);

  private:
    static GameObject& Menu(UiFactory& ui, GameObject& canvas, const char* name);
    static GameObject& ClosingNote(UiFactory& ui, GameObject& canvas);
    static void InGame(UiFactory& ui, GameObject& menu, const SceneManagers& managers);
    static void Title(UiFactory& ui, GameObject& menu, const SceneManagers& managers, Parts& parts);
    static void Settings(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                         Parts& parts);
    static void Sliders(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                        Parts& parts);
    static void QualityButtons(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                               Parts& parts);
    static void Erase(UiFactory& ui, GameObject& menu, const SceneManagers& managers, Parts& parts);
    static void LevelSelect(UiFactory& ui, GameObject& panel, const SceneManagers& managers);
    static Button& Message(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                           const char* text, const char* closeCaption);
    static Button& CloseButton(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                               const char* caption, float y);
    static Button& QuitButton(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                              float y);
};

}  // namespace nw
