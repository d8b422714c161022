#pragma once
// The game's scene, built into a Scene that is still loading: the main object with the six
// managers, the camera rig, the board's parents, the pond, the bird, the scenery, the HUD and
// the menus, every template and the values the managers take from the scene. The caller calls
// Scene::FinishLoading() afterwards.
//
//   Scene scene(platform.services());
//   NestwardScene game(scene);
//   scene.FinishLoading();
//   ... frames ...
//   // destroy the Scene before the NestwardScene: its objects point at the assets owned here
//
// The accessors reach the managers and the controls for runners and tests.

#include <memory>

#include "platform/core/Action.h"
#include "platform/core/Ref.h"
#include "scene/HudBuilder.h"
#include "scene/MenuBuilder.h"

namespace nw {

class AdVideoScreen;
class AudioSource;
class BoulderManager;
class Button;
class BoardFraming;
class Camera;
class DemoPlayer;
class EditorManager;
class EggManager;
class GameManager;
class GameObject;
class HudTips;
class ItemManager;
class PlayerController;
class Scene;
class SceneAssets;
class Slider;
class Toggle;
class UiManager;

class NestwardScene {
  public:
    explicit NestwardScene(Scene& scene);
    ~NestwardScene();
    NestwardScene(const NestwardScene&) = delete;
    NestwardScene& operator=(const NestwardScene&) = delete;

    GameManager& gm() const;
    UiManager& um() const;
    EditorManager& ed() const;
    PlayerController& pc() const;
    EggManager& em() const;
    ItemManager& im() const;
    BoulderManager& bm() const;

    // Menus by UiManager index, 0 to 6.
    GameObject& menu(int index) const;
    Slider& volumeSlider() const;
    Slider& speedSlider() const;
    Toggle& musicToggle() const;
    Button& startButton() const;
    Button& levelSelectButton() const;
    Button& eraseButton() const;
    Button& qualityButton(int quality) const;
    Button& rewardedButton() const;
    Button& xButton() const;
    GameObject& touchControls() const;
    // The level's card: child 0 its panel, 1 the level's name, 2 its hint.
    GameObject& levelCard() const;
    HudTips& tips() const;
    // Where the desktop's rewarded video plays (hidden until one starts).
    AdVideoScreen& videoScreen() const { return *video_; }
    Button& touchButton(Action action) const;

    const SceneAssets& assets() const { return *assets_; }

  private:
    GameObject& MakeMainObject(Scene& scene);
    void MakeCamera(Scene& scene);
    void FillGameManager(GameObject& floor);
    void FillOtherManagers();

    std::unique_ptr<SceneAssets> assets_;
    Ref<GameManager> gm_;
    Ref<UiManager> um_;
    Ref<EggManager> em_;
    Ref<ItemManager> im_;
    Ref<EditorManager> ed_;
    Ref<BoulderManager> bm_;
    Ref<DemoPlayer> demo_;
    Ref<PlayerController> pc_;
    Ref<GameObject> camHandle_;
    Ref<BoardFraming> framing_;
    Ref<GameObject> gridHandle_;
    Ref<GameObject> spriteHandle_;
    Ref<GameObject> eggsHandle_;
    Ref<AudioSource> music_;
    Ref<AudioSource> effects_;
    HudBuilder::Parts hud_;
    MenuBuilder::Parts menus_;
    Ref<AdVideoScreen> video_;
};

}  // namespace nw
