/*
 * Builds the game's whole object tree in one pass and hands each manager the objects, templates,
 * sounds and tuning values it works with. Control runs through the constructor: the main object
 * with the managers comes first because the bird, HUD and menu builders take references to them,
 * and the two Fill methods come last because they read what those builders returned. The finished
 * parts stay in Ref members, which the accessors at the end turn into plain references. Templates,
 * materials and sounds belong to the assets object held here, and the managers receive pointers
 * into it.
 */
#include "scene/NestwardScene.h"

#include "scene/VideoScreenBuilder.h"
#include "ui/AdVideoScreen.h"

#include <cassert>

#include "board/BoulderManager.h"
#include "board/EggManager.h"
#include "board/ItemManager.h"
#include "flow/DemoPlayer.h"
#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"
#include "platform/core/Toggle.h"
#include "player/PlayerController.h"
#include "scene/BirdBuilder.h"
#include "scene/SceneAssets.h"
#include "scene/SceneManagers.h"
#include "scene/SceneTuning.h"
#include "scene/SceneryBuilder.h"
#include "ui/BoardFraming.h"
#include "ui/HudTips.h"
#include "ui/HudVisibility.h"
#include "ui/UiManager.h"

namespace nw {

namespace {

// The camera sits on its rig's +y axis and looks down along -y at the rig's origin. The rig's
// pitch of -45 degrees tips that axis back, away from the way the rig's yaw faces, so the camera
// stands behind the board and the rig's forward runs up the screen: at every camera turn each
// arrow hops the bird toward its own side of the screen.
constexpr float kCameraDistance = 300.0f;
// An orthographic view draws things at the same size from any distance, so this value sets how
// much of the board shows at first, while the distance above only places the camera.
constexpr float kStartingZoom = 90.0f;
// The middle of the board, where the rig rests until a level places it.
constexpr float kBoardMiddle = 5.0f * tuning::kSpacing;

// Turns a stored Ref into a reference for the accessors. The assert catches a Ref whose object no
// longer exists, and it is active only in builds that keep asserts. The reference returned is good
// only as long as the Scene keeps the object, so callers should ask again rather than hold it.
template <class T>
T& Live(const Ref<T>& ref) {
    assert(ref && "the scene's object is gone: was the Scene destroyed first?");
    return *ref;
}

}  // namespace

// The order of the steps matters. The bird needs the game manager and the grid's parent, the HUD
// needs the bird, and the menus need the HUD's rewarded button. Moving a builder above the step
// that sets its argument would dereference an empty Ref.
NestwardScene::NestwardScene(Scene& scene) : assets_(std::make_unique<SceneAssets>()) {
    assert(scene.loading() && "the scene is built before FinishLoading");
    MakeMainObject(scene);
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    MakeCamera(scene);
    gridHandle_ = scene.CreateObject("GridHandle");  // at the origin, unturned, unscaled
    spriteHandle_ = scene.CreateObject("SpriteHandle");
    eggsHandle_ = scene.CreateObject("Eggs");
    GameObject& floor = SceneryBuilder::Build(scene, *assets_);
    pc_ = BirdBuilder::Build(scene, *assets_, *gm_, *gridHandle_);
    // Bundles references to the six managers so that the HUD and the menus can wire their controls
    // to them. The demo player is not in the bundle; it is linked separately at the end.
    const SceneManagers managers{*gm_, *um_, *em_, *im_, *ed_, *bm_};
    hud_ = HudBuilder::Build(scene, *assets_, managers, *pc_);
    menus_ = MenuBuilder::Build(scene, *assets_, managers, hud_.rewardedButton);
    // The hint lives in the in-play menu but the HUD's visibility component controls it, and the
    // HUD is built before the menus, so the link can only be made here. It is found by name: the
    // menu must create the node under this same constant.
    hud_.visibility->restartHint =
        menus_.menus[UiManager::kInGameMenu]->Find(MenuBuilder::kRestartHintName);
    video_ = VideoScreenBuilder::Build(scene, *assets_);
    BoardFraming& framing = *framing_;
    framing.gm = *gm_;
    framing.hudAreas = hud_.keptClear;
    framing.hudAreas.insert(framing.hudAreas.end(), menus_.keptClear.begin(),
                            menus_.keptClear.end());
    // These run last because they copy out of the bird, HUD and camera members, which must all be
    // set by now.
    FillGameManager(floor);
    FillOtherManagers();
}

// Defined here and not in the header, where SceneAssets is only declared: the unique_ptr needs the
// complete type to delete it.
NestwardScene::~NestwardScene() = default;

// The managers in the order their creation and first-frame steps rely on, and the two sound
// sources: the music loop and the one that plays every effect.
GameObject& NestwardScene::MakeMainObject(Scene& scene) {
    GameObject& main = scene.CreateObject("GameManager");
    gm_ = main.AddComponent<GameManager>();
    um_ = main.AddComponent<UiManager>();
    em_ = main.AddComponent<EggManager>();
    im_ = main.AddComponent<ItemManager>();
    ed_ = main.AddComponent<EditorManager>();
    bm_ = main.AddComponent<BoulderManager>();
    demo_ = main.AddComponent<DemoPlayer>();
    auto& music = scene.CreateObject("GameMusic", &main).AddComponent<AudioSource>();
    music.SetClip(assets_->sounds().music());
    music.SetLoop(true);
    music.SetPlayOnAwake(true);
    music_ = music;
    effects_ = scene.CreateObject("BoomBox", &main).AddComponent<AudioSource>();
    return main;
}

// Two nested nodes split the work: the rig holds the point looked at and the angles, the child
// holds the distance. Turning or moving the rig therefore swings or slides the view without
// touching the camera's own transform.
void NestwardScene::MakeCamera(Scene& scene) {
    GameObject& rig = scene.CreateObject("CamHandle");
    rig.SetLocalPosition({kBoardMiddle, 0.0f, kBoardMiddle});
    // A yaw of 315 is an eighth of a turn, so the board is seen corner-on. With the pitch of -45,
    // the 300 units of distance become about 212 up and 212 back, which puts the camera near (150,
    // 212, -150) from the rig.
    rig.SetLocalEulerAngles({-45.0f, 315.0f, 0.0f});
    GameObject& view = scene.CreateObject("MainCamera", &rig);
    view.SetLocalPosition({0.0f, kCameraDistance, 0.0f});
    view.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // cameras look along +z: tip it down to -y
    auto& camera = view.AddComponent<Camera>();
    camera.SetMain(true);
    camera.SetOrthographicSize(kStartingZoom);
    framing_ = view.AddComponent<BoardFraming>();
    camHandle_ = rig;
}

// Copies the tuning values, then the scene's objects, then the sounds into the game manager's
// public fields. The ripple, splash and level button templates go in as plain pointers into the
// assets, so the assets must outlive the manager's use of them.
void NestwardScene::FillGameManager(GameObject& floor) {
    GameManager& gm = *gm_;
    gm.spacing = tuning::kSpacing;
    gm.gridSize = tuning::kGridSize;
    gm.moveSpeed = tuning::kMoveSpeed;
    gm.universalTimer = tuning::kUniversalTimer;
    gm.splashRotationSpeed = tuning::kSplashRotationSpeed;
    gm.ripplePoolCount = tuning::kRipplePoolCount;
    gm.boomPoolCount = tuning::kBoomPoolCount;

    gm.player = pc_->gameObject();
    gm.camHandle = camHandle_;
    gm.gridHandle = gridHandle_;
    gm.gameHandle = hud_.gameHandle;
    gm.spriteHandle = spriteHandle_;
    gm.floor = floor;
    gm.ripple = &assets_->pieces().ripple();
    gm.boom = &assets_->pieces().splash();
    gm.levelButton = &assets_->levelButton();

    gm.gameMusic = music_;
    gm.boomBox = effects_;
    const SoundLibrary& sounds = assets_->sounds();
    // Pairs fields with SoundLibrary::kEffectNames by position: the clip of the third name, index
    // 2, goes into seedPop. Adding or moving an effect means changing both lists in step. The
    // static_assert below catches a difference in length, but not two entries swapped.
    AudioClip* const effects[] = {&gm.jump,    &gm.dash,   &gm.seedPop, &gm.lostHalo,
                                  &gm.gotHalo, &gm.peck,   &gm.dead,    &gm.bonus,
                                  &gm.pickup,  &gm.plop,   &gm.timber,  &gm.dip,
                                  &gm.reset,   &gm.rotate, &gm.beep,    &gm.timer};
    static_assert(std::size(effects) == SoundLibrary::kEffectNames.size());
    for (std::size_t i = 0; i < std::size(effects); ++i) {
        *effects[i] = sounds.effect(SoundLibrary::kEffectNames[i]);
    }
}

// Gives the remaining managers their links. The player reference goes to four of them, so the bird
// must already be built.
void NestwardScene::FillOtherManagers() {
    um_->pc = pc_;

    EggManager& em = *em_;
    em.pc = pc_;
    em.eggsHandle = eggsHandle_;
    em.eggTemplate = &assets_->pieces().egg();
    em.eggMaterials = assets_->eggMaterials();
    em.eggColors = assets_->eggColors();
    em.uiEggSprites = assets_->eggIconSprites();
    em.eggOctave = assets_->sounds().octave();

    im_->pc = pc_;

    EditorManager& ed = *ed_;
    ed.tileTemplateArray = assets_->tiles().all();
    ed.itemTemplateArray = assets_->pieces().items();
    ed.floorMaterials = assets_->floorMaterials();

    bm_->boulderModel = &assets_->tiles().boulder();
    bm_->pc = pc_;

    // The demo player and the game manager each refer to the other, so both must exist before
    // either link is set.
    demo_->gm = gm_;
    demo_->promptTMP = hud_.showMePrompt;
    gm_->demo = demo_;
}

GameManager& NestwardScene::gm() const {
    return Live(gm_);
}
UiManager& NestwardScene::um() const {
    return Live(um_);
}
EditorManager& NestwardScene::ed() const {
    return Live(ed_);
}
PlayerController& NestwardScene::pc() const {
    return Live(pc_);
}
EggManager& NestwardScene::em() const {
    return Live(em_);
}
ItemManager& NestwardScene::im() const {
    return Live(im_);
}
BoulderManager& NestwardScene::bm() const {
    return Live(bm_);
}

// The index is a UiManager menu index, and the assert rejects anything outside 0 to 6 before the
// array is read.
GameObject& NestwardScene::menu(int index) const {
    assert(index >= 0 && index < MenuBuilder::kMenuCount);
    return Live(menus_.menus[static_cast<std::size_t>(index)]);
}

Slider& NestwardScene::volumeSlider() const {
    return Live(menus_.volumeSlider);
}
Slider& NestwardScene::speedSlider() const {
    return Live(menus_.speedSlider);
}
Toggle& NestwardScene::musicToggle() const {
    return Live(menus_.musicToggle);
}
Button& NestwardScene::startButton() const {
    return Live(menus_.startButton);
}
Button& NestwardScene::levelSelectButton() const {
    return Live(menus_.levelSelectButton);
}
Button& NestwardScene::eraseButton() const {
    return Live(menus_.eraseButton);
}

// Accepts 0 to 2, one for each quality level's button in the settings menu.
Button& NestwardScene::qualityButton(int quality) const {
    assert(quality >= 0 && quality < MenuBuilder::kQualityLevels);
    return Live(menus_.qualityButtons[static_cast<std::size_t>(quality)]);
}

Button& NestwardScene::rewardedButton() const {
    return Live(hud_.rewardedButton);
}
Button& NestwardScene::xButton() const {
    return Live(hud_.xButton);
}
GameObject& NestwardScene::touchControls() const {
    return Live(hud_.touchControls);
}

GameObject& NestwardScene::levelCard() const {
    return Live(hud_.levelCard);
}

HudTips& NestwardScene::tips() const {
    return Live(hud_.tips);
}

// The action's enum value is itself the index, so the HUD's touchButtons must be laid out in the
// order of Action's values.
Button& NestwardScene::touchButton(Action action) const {
    return Live(hud_.touchButtons[static_cast<std::size_t>(action)]);
}

}  // namespace nw
