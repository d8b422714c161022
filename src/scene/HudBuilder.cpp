#include "scene/HudBuilder.h"

#include <string>

#include "board/EggManager.h"
#include "flow/GameManager.h"
#include "platform/core/Button.h"
#include "platform/core/Haptics.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/TextLabel.h"
#include "player/PlayerController.h"
#include "scene/NodeMaker.h"
#include "scene/SceneAssets.h"
#include "scene/SceneColors.h"
#include "scene/UiFactory.h"
#include "ui/RewardedAdsButton.h"
#include "ui/UiManager.h"

namespace nw {

namespace {

constexpr float kLeft = -560.0f;
constexpr float kRight = 560.0f;
constexpr float kTop = 320.0f;

// The crown button does what the "B" action does, for players without a gamepad: under the
// same conditions, with the same pulse.
void PressCrown(GameManager& gm, PlayerController& pc) {
    const bool birdMayAct = !pc.moving && !pc.movingParts && !gm.menuOpen && gm.playing;
    if (gm.Coins() < 1 || !birdMayAct || !gm.playerData.gameCompleted) {
        return;
    }
    gm.services().haptics->Pulse(HapticPulse::Medium);
    pc.ToggleTinyCrownOfLegend();
}

struct TouchSpot {
    Action action;
    glm::vec2 position;
    const char* sprite;
};

constexpr std::array<TouchSpot, kActionCount> kTouchSpots = {{
    {Action::Up, {-520.0f, -180.0f}, "touch_arrow"},
    {Action::Left, {-590.0f, -250.0f}, "touch_arrow"},
    {Action::Down, {-520.0f, -320.0f}, "touch_arrow"},
    {Action::Right, {-450.0f, -250.0f}, "touch_arrow"},
    {Action::A, {540.0f, -280.0f}, "touch_round"},
    {Action::B, {600.0f, -200.0f}, "touch_round"},
    {Action::RB, {600.0f, 40.0f}, "touch_round"},
    {Action::LB, {-600.0f, 40.0f}, "touch_round"},
    {Action::Start, {60.0f, -330.0f}, "touch_round"},
    {Action::Back, {-60.0f, -330.0f}, "touch_round"},
}};

}  // namespace

HudBuilder::Parts HudBuilder::Build(Scene& scene, const SceneAssets& assets,
                                    const SceneManagers& managers, PlayerController& pc) {
    NodeMaker make(scene, assets.palette());
    UiFactory ui(make, assets.sprites());
    GameObject& hud = scene.CreateObject("Hud");
    Parts parts;
    Counters(ui, hud, managers);
    Status(ui, hud, managers.gm);
    GameObject& group = ui.Group(hud, "GameHandle");
    group.SetActive(false);  // play starts it
    parts.gameHandle = group;
    PlayGroup(ui, group, assets, managers);
    Icons(ui, hud, managers);
    RewardedVideo(ui, hud, managers.um, parts);
    CrownButton(ui, hud, managers, pc, parts);
    TouchControls(ui, hud, managers.um, parts);
    return parts;
}

void HudBuilder::Counters(UiFactory& ui, GameObject& hud, const SceneManagers& managers) {
    GameManager& gm = managers.gm;
    GameObject& coins = ui.Group(hud, "CoinCounter", {kLeft, kTop});
    ui.Picture(coins, "CoinIcon", "coin", colors::kIcon, {-40.0f, 0.0f});
    gm.coinTMP = ui.Label(coins, "Coins", "0", {10.0f, 0.0f});
    GameObject& seeds = ui.Group(hud, "SeedCounter", {kLeft, kTop - 60.0f});
    ui.Picture(seeds, "SeedIcon", "seed_icon", colors::kIcon, {-40.0f, 0.0f});
    gm.seedsTMP = ui.Label(seeds, "Seeds", "0", {10.0f, 0.0f});
    GameObject& percent = ui.Group(hud, "PercentCounter", {kLeft, kTop - 120.0f});
    ui.Picture(percent, "PercentIcon", "percent_icon", colors::kIcon, {-40.0f, 0.0f});
    gm.percentTMP = ui.Label(percent, "Percent", "0%", {10.0f, 0.0f});
    GameObject& level = ui.Group(hud, "LevelCounter", {kRight, kTop});
    ui.Label(level, "LevelCaption", "Level", {-50.0f, 0.0f});
    gm.levelTMP = ui.Label(level, "Level", "1", {20.0f, 0.0f});
    GameObject& tries = ui.Group(hud, "TriesCounter", {kRight, kTop - 60.0f});
    ui.Label(tries, "TriesCaption", "Try", {-50.0f, 0.0f});
    gm.triesTMP = ui.Label(tries, "Tries", "1", {20.0f, 0.0f});
}

// The status message's holder is what slides across the screen; the label shows only while
// a message is up.
void HudBuilder::Status(UiFactory& ui, GameObject& hud, GameManager& gm) {
    GameObject& holder = ui.Group(hud, "StatusHolder", {0.0f, 120.0f});
    TextLabel& status = ui.Label(holder, "Status", "", {0.0f, 0.0f});
    status.SetEnabled(false);
    gm.statusTMP = status;
}

void HudBuilder::PlayGroup(UiFactory& ui, GameObject& group, const SceneAssets& assets,
                           const SceneManagers& managers) {
    Image& timer = ui.Picture(group, "Timer", "timer_dial", colors::kTimerStart, {0.0f, kTop});
    managers.um.timerImage = timer;
    // The needle turns about its own z axis to the level's best time.
    managers.gm.timerBestTimeNeedle = ui.Picture(timer.gameObject(), "BestTimeNeedle",
                                                 "timer_needle", colors::kIcon, {0.0f, 0.0f})
                                          .gameObject();
    managers.gm.timerLerpColors = {colors::kTimerStart, colors::kTimerEnd};
    GameObject& icons = ui.Group(group, "EggIcons", {0.0f, kTop - 60.0f});
    for (int slot = 0; slot < SceneAssets::kEggSlots; ++slot) {
        Image& icon = ui.Picture(icons, "EggIcon" + std::to_string(slot), "egg_icon",
                                 assets.eggColors()[static_cast<std::size_t>(slot)],
                                 {(static_cast<float>(slot) - 1.5f) * 44.0f, 0.0f});
        icon.SetEnabled(false);  // each try shows the icons of its eggs
    }
    managers.em.uiEggHandle = icons;
}

void HudBuilder::Icons(UiFactory& ui, GameObject& hud, const SceneManagers& managers) {
    Image& crown =
        ui.Picture(hud, "CrownIcon", "crown_icon", colors::kCrown, {kLeft + 80.0f, kTop - 60.0f});
    crown.SetEnabled(false);
    managers.gm.uiCrownImage = crown;
    Image& disk = ui.Picture(hud, "DiskIcon", "disk", colors::kIcon, {600.0f, -320.0f});
    disk.SetEnabled(false);
    managers.um.diskImage = disk;
}

// The rewarded-video button stays on the HUD (hidden only behind level select), so the
// player can earn coins at any time; the pointer next to it shows with the out-of-coins menu.
void HudBuilder::RewardedVideo(UiFactory& ui, GameObject& hud, UiManager& um, Parts& parts) {
    Button& button = ui.CaptionedButton(hud, "RewardedVideo", "+3", {kLeft, kTop - 200.0f});
    button.gameObject().AddComponent<RewardedAdsButton>();
    um.rewardedAds = button.gameObject();
    parts.rewardedButton = button;
    GameObject& hand =
        ui.Picture(hud, "Hand", "hand", colors::kHand, {kLeft + 90.0f, kTop - 200.0f}).gameObject();
    hand.SetActive(false);
    um.hand = hand;
}

void HudBuilder::CrownButton(UiFactory& ui, GameObject& hud, const SceneManagers& managers,
                             PlayerController& pc, Parts& parts) {
    Button& button = ui.CaptionedButton(hud, "CrownButton", "", {kRight, -200.0f});
    Image& face = *button.gameObject().GetComponent<Image>();
    face.SetSprite(ui.sprite("crown_icon"));
    face.SetColor(colors::kCrown);
    Ref<GameManager> manager = managers.gm;
    Ref<PlayerController> bird = pc;
    button.AddListener([manager, bird] {
        if (manager && bird) {
            PressCrown(*manager, *bird);
        }
    });
    button.gameObject().SetActive(false);  // start-up shows it once the game has been completed
    managers.um.xButton = button.gameObject();
    parts.xButton = button;
}

// Ten buttons, one per input action. They feed nothing yet: the input layer will read them.
void HudBuilder::TouchControls(UiFactory& ui, GameObject& hud, UiManager& um, Parts& parts) {
    GameObject& controls = ui.Group(hud, "TouchControls");
    for (const TouchSpot& spot : kTouchSpots) {
        Button& button = ui.CaptionedButton(controls, std::string(ActionName(spot.action)),
                                            std::string(ActionName(spot.action)), spot.position);
        button.gameObject().GetComponent<Image>()->SetSprite(ui.sprite(spot.sprite));
        parts.touchButtons[static_cast<std::size_t>(spot.action)] = button;
    }
    controls.SetActive(false);  // play shows them while no gamepad is connected
    um.touchControls = controls;
    parts.touchControls = controls;
}

}  // namespace nw
