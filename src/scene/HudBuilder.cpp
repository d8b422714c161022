#include "scene/HudBuilder.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "board/EggManager.h"
#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "platform/core/Button.h"
#include "platform/core/Canvas.h"
#include "platform/core/Haptics.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/TextLabel.h"
#include "platform/core/TouchButton.h"
#include "platform/core/UiFocusScope.h"
#include "platform/core/UiRect.h"
#include "player/PlayerController.h"
#include "scene/NodeMaker.h"
#include "scene/SceneAssets.h"
#include "scene/SceneColors.h"
#include "scene/ShowWithImage.h"
#include "scene/UiFactory.h"
#include "ui/EggNumbers.h"
#include "ui/HudTips.h"
#include "ui/HudVisibility.h"
#include "ui/LevelCard.h"
#include "ui/MinimumScreenSize.h"
#include "ui/RewardedAdsButton.h"
#include "ui/SelectButtonOnShow.h"
#include "ui/UiManager.h"

namespace nw {

namespace {

// Counters run down the top-left and top-right corners in rows of this height.
constexpr float kRow = 56.0f;
constexpr float kTopRow = -40.0f;
constexpr glm::vec2 kCounterIcon{-30.0f, 0.0f};
constexpr glm::vec2 kCounterValue{56.0f, 0.0f};
constexpr glm::vec2 kCounterValueSize{100.0f, 44.0f};
constexpr float kCounterFont = 32.0f;
// The strip of egg icons under the timer dial: its top edge below the top of the window, its
// size, and the icons' size, which stays at least so many pixels on a small screen.
constexpr float kEggStripTop = -110.0f;
constexpr float kEggStripWidth = 214.0f;
constexpr float kEggStripHeight = 56.0f;
constexpr float kEggIcon = 46.0f;
constexpr float kMinEggIconPixels = 36.0f;
// The least a touch button measures in window units (CSS pixels on a phone's page): a fingertip.
constexpr float kMinTouchPoints = 46.0f;
// The level's card: its size, and its centre's height above the bottom edge.
constexpr glm::vec2 kCard{1000.0f, 96.0f};
constexpr float kCardY = 186.0f;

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
    glm::vec2 anchor;
    glm::vec2 position;
    glm::vec2 size;
    float turn;  // degrees; the arrow picture points up
    const char* sprite;
    const char* caption;
};

// A direction pad bottom-left, A and B bottom-right (Y, "Show me", above A and left of B, so it
// stays clear of RB when a short landscape screen grows the group), the shoulders at the sides'
// upper part, Start and Back small at the bottom centre.
constexpr glm::vec2 kPad{150.0f, 150.0f};
constexpr glm::vec2 kArrow{86.0f, 86.0f};
constexpr std::array<TouchSpot, kActionCount> kTouchSpots = {{
    {Action::Up, UiRect::kBottomLeft, kPad + glm::vec2(0.0f, 74.0f), kArrow, 0.0f, "touch_arrow",
     ""},
    {Action::Left, UiRect::kBottomLeft, kPad + glm::vec2(-74.0f, 0.0f), kArrow, 90.0f,
     "touch_arrow", ""},
    {Action::Down, UiRect::kBottomLeft, kPad + glm::vec2(0.0f, -74.0f), kArrow, 180.0f,
     "touch_arrow", ""},
    {Action::Right, UiRect::kBottomLeft, kPad + glm::vec2(74.0f, 0.0f), kArrow, -90.0f,
     "touch_arrow", ""},
    {Action::A,
     UiRect::kBottomRight,
     {-170.0f, 110.0f},
     {108.0f, 108.0f},
     0.0f,
     "touch_round",
     "A"},
    {Action::B, UiRect::kBottomRight, {-70.0f, 210.0f}, {88.0f, 88.0f}, 0.0f, "touch_round", "B"},
    {Action::RB, UiRect::kTopRight, {-60.0f, -330.0f}, {84.0f, 84.0f}, 0.0f, "touch_round", "RB"},
    {Action::LB, UiRect::kTopLeft, {60.0f, -330.0f}, {84.0f, 84.0f}, 0.0f, "touch_round", "LB"},
    {Action::Start, UiRect::kBottom, {60.0f, 40.0f}, {64.0f, 64.0f}, 0.0f, "touch_round", "Start"},
    {Action::Back, UiRect::kBottom, {-60.0f, 40.0f}, {64.0f, 64.0f}, 0.0f, "touch_round", "Back"},
    {Action::Y, UiRect::kBottomRight, {-180.0f, 230.0f}, {88.0f, 88.0f}, 0.0f, "touch_round", "Y"},
}};

}  // namespace

HudBuilder::Parts HudBuilder::Build(Scene& scene, const SceneAssets& assets,
                                    const SceneManagers& managers, PlayerController& pc) {
    NodeMaker make(scene, assets.palette());
    UiFactory ui(make, assets.sprites());
    GameObject& hud = scene.CreateObject("Hud");
    hud.AddComponent<Canvas>().sortOrder = 0;
    Parts parts;
    EggBadges(ui, hud, managers, pc);  // first, so the rest of the HUD draws over them
    Counters(ui, hud, managers);
    Status(ui, hud, managers.gm);
    parts.showMePrompt = ShowMePrompt(ui, hud);
    GameObject& group = ui.Group(hud, "GameHandle");
    group.SetActive(false);  // play starts it
    parts.gameHandle = group;
    PlayGroup(ui, group, assets, managers);
    if (GameObject* strip = group.Find("EggStrip")) {
        parts.eggStrip = *strip;
    }
    Icons(ui, hud, managers);
    RewardedVideo(ui, hud, managers.um, parts);
    NoCoinsNote(ui, hud, parts);
    CrownButton(ui, hud, managers, pc, parts);
    // Before the touch controls: the card lies under them and never takes a finger meant for
    // an arrow.
    LevelCard(ui, hud, managers, pc, parts);
    TouchControls(ui, hud, managers.um, parts);
    auto& visibility = hud.AddComponent<HudVisibility>();
    visibility.touchControls = parts.touchControls;
    visibility.noCoinsNote = parts.noCoinsNote;
    parts.visibility = visibility;
    KeptClear(parts);
    parts.tips = Tips(scene, ui, managers, pc, parts);
    return parts;
}

namespace {

// An icon and its value, side by side, pinned to a corner.
TextLabel& Counter(UiFactory& ui, GameObject& hud, const char* name, glm::vec2 anchor,
                   glm::vec2 position, const char* icon, const char* value) {
    GameObject& group = ui.AnchoredGroup(hud, std::string(name) + "Counter", anchor, position);
    ui.Picture(group, std::string(name) + "Icon", icon, colors::kIcon, kCounterIcon);
    TextLabel& label = ui.Label(group, name, value, kCounterValue, kCounterValueSize, kCounterFont);
    label.SetAlignment(TextAlign::Left);
    return label;
}

// A caption and its value, pinned to the top-right corner.
TextLabel& CaptionedCounter(UiFactory& ui, GameObject& hud, const char* name, const char* caption,
                            float y) {
    GameObject& group =
        ui.AnchoredGroup(hud, std::string(name) + "Counter", UiRect::kTopRight, {-180.0f, y});
    TextLabel& words = ui.Label(group, std::string(name) + "Caption", caption, {-30.0f, 0.0f},
                                {110.0f, 40.0f}, 24.0f);
    words.SetAlignment(TextAlign::Right);
    TextLabel& value = ui.Label(group, name, "1", {75.0f, 0.0f}, {80.0f, 44.0f}, kCounterFont);
    value.SetAlignment(TextAlign::Left);
    return value;
}

}  // namespace

void HudBuilder::Counters(UiFactory& ui, GameObject& hud, const SceneManagers& managers) {
    GameManager& gm = managers.gm;
    gm.coinTMP = Counter(ui, hud, "Coins", UiRect::kTopLeft, {70.0f, kTopRow}, "coin", "0");
    // A spent coin rises from beside the count; the game moves the label within its holder.
    GameObject& spentHolder = ui.Group(*gm.coinTMP->gameObject().parent(), "CoinSpentHolder",
                                       kCounterValue + glm::vec2(44.0f, 0.0f));
    TextLabel& spent =
        ui.Label(spentHolder, "CoinSpent", "-1", {0.0f, 0.0f}, {60.0f, 44.0f}, kCounterFont);
    spent.SetFaceColor({255, 110, 90, 255});
    spent.SetEnabled(false);
    gm.coinSpentTMP = spent;
    gm.seedsTMP =
        Counter(ui, hud, "Seeds", UiRect::kTopLeft, {70.0f, kTopRow - kRow}, "seed_icon", "0");
    gm.percentTMP = Counter(ui, hud, "Percent", UiRect::kTopLeft, {70.0f, kTopRow - 2.0f * kRow},
                            "percent_icon", "0%");
    gm.levelTMP = CaptionedCounter(ui, hud, "Level", "Level", kTopRow);
    gm.triesTMP = CaptionedCounter(ui, hud, "Tries", "Try", kTopRow - kRow);
}

// The status message's holder is what slides across the screen (the game sets its local x and
// puts its y back to 0, so the band above it gives the height); the label shows only while a
// message is up.
void HudBuilder::Status(UiFactory& ui, GameObject& hud, GameManager& gm) {
    GameObject& band = ui.Group(hud, "StatusBand", {0.0f, 120.0f});
    GameObject& holder = ui.Group(band, "StatusHolder");
    TextLabel& status = ui.Label(holder, "Status", "", {0.0f, 0.0f}, {1000.0f, 90.0f}, 64.0f);
    status.SetFaceColor({255, 244, 200, 255});
    status.SetEnabled(false);
    gm.statusTMP = status;
}

// The "Show me" offer after three failed tries, and how to stop the demo while it runs; the
// demo player sets its text and shows it.
Ref<TextLabel> HudBuilder::ShowMePrompt(UiFactory& ui, GameObject& hud) {
    GameObject& group = ui.AnchoredGroup(hud, "ShowMe", UiRect::kBottom, {0.0f, 200.0f});
    TextLabel& prompt = ui.Label(group, "ShowMePrompt", "", {0.0f, 0.0f}, {700.0f, 50.0f}, 34.0f);
    prompt.SetFaceColor({255, 244, 200, 255});
    prompt.SetEnabled(false);
    return prompt;
}

void HudBuilder::PlayGroup(UiFactory& ui, GameObject& group, const SceneAssets& assets,
                           const SceneManagers& managers) {
    constexpr glm::vec2 kDial{92.0f, 92.0f};
    Image& timer =
        ui.Picture(group, "Timer", "timer_dial", colors::kTimerStart, {0.0f, -58.0f}, kDial);
    UiFactory::Anchor(timer.gameObject(), UiRect::kTop, kDial);
    // What is left of the try empties counter-clockwise, so the edge of the spent part sweeps
    // clockwise like a clock hand and meets the best-time needle at the best time.
    timer.SetFillMethod(FillMethod::Radial);
    timer.SetFillClockwise(false);
    managers.um.timerImage = timer;
    // The needle turns about its own z axis (the dial's centre) to the level's best time.
    managers.gm.timerBestTimeNeedle = ui.Picture(timer.gameObject(), "BestTimeNeedle",
                                                 "timer_needle", colors::kIcon, {0.0f, 0.0f}, kDial)
                                          .gameObject();
    managers.gm.timerLerpColors = {colors::kTimerStart, colors::kTimerEnd};
    // The egg icons on a dark strip under the dial, so they read as HUD and not as things on
    // the pond; they grow on small screens from the strip's top edge, away from the dial.
    GameObject& strip = ui.AnchoredGroup(group, "EggStrip", UiRect::kTop, {0.0f, kEggStripTop});
    strip.AddComponent<MinimumScreenSize>(kEggIcon, kMinEggIconPixels);
    Image& backing = ui.Picture(strip, "EggStripPanel", "panel", colors::kPanel,
                                {0.0f, -kEggStripHeight / 2.0f}, {kEggStripWidth, kEggStripHeight});
    auto& showBacking = backing.gameObject().AddComponent<ShowWithImage>();
    GameObject& icons =
        ui.AnchoredGroup(strip, "EggIcons", UiRect::kCentre, {0.0f, -kEggStripHeight / 2.0f});
    for (int slot = 0; slot < SceneAssets::kEggSlots; ++slot) {
        Image& icon =
            ui.Picture(icons, "EggIcon" + std::to_string(slot), "egg_icon",
                       assets.eggColors()[static_cast<std::size_t>(slot)],
                       {(static_cast<float>(slot) - 1.5f) * 50.0f, 0.0f}, {kEggIcon, kEggIcon});
        icon.SetEnabled(false);  // each try shows the icons of its eggs
        // The egg's place in the order, dark on the two light shells, white on the dark ones.
        TextLabel& number = ui.Label(icon.gameObject(), "Order", std::to_string(slot + 1),
                                     {0.0f, -3.0f}, {40.0f, 40.0f}, 24.0f);
        number.SetFaceColor(slot < 2 ? Color32{30, 30, 36, 255} : Color32{255, 255, 255, 255});
        number.gameObject().AddComponent<ShowWithImage>();
        if (slot == 0) {
            showBacking.source = icon;  // a board with eggs shows the first
        }
    }
    managers.em.uiEggHandle = icons;
}

void HudBuilder::Icons(UiFactory& ui, GameObject& hud, const SceneManagers& managers) {
    Image& crown = ui.Picture(hud, "CrownIcon", "crown_icon", colors::kCrown,
                              {190.0f, kTopRow - kRow}, {40.0f, 40.0f});
    UiFactory::Anchor(crown.gameObject(), UiRect::kTopLeft, {40.0f, 40.0f});
    crown.SetEnabled(false);
    managers.gm.uiCrownImage = crown;
    Image& disk =
        ui.Picture(hud, "DiskIcon", "disk", colors::kIcon, {-40.0f, -150.0f}, {40.0f, 40.0f});
    UiFactory::Anchor(disk.gameObject(), UiRect::kTopRight, {40.0f, 40.0f});
    disk.SetEnabled(false);
    managers.um.diskImage = disk;
}

// The rewarded-video button stays on the HUD (hidden only behind level select), so the
// player can earn coins at any time; the pointer next to it shows with the out-of-coins menu.
void HudBuilder::RewardedVideo(UiFactory& ui, GameObject& hud, UiManager& um, Parts& parts) {
    constexpr glm::vec2 kSize{150.0f, 56.0f};
    Button& button = ui.CaptionedButton(hud, "RewardedVideo", "\u25B6 +3",
                                        {100.0f, kTopRow - 3.0f * kRow - 16.0f}, kSize);
    UiFactory::Anchor(button.gameObject(), UiRect::kTopLeft, kSize);
    button.gameObject().AddComponent<RewardedAdsButton>();
    um.rewardedAds = button.gameObject();
    parts.rewardedButton = button;
    // Beside the button, pointing at it.
    GameObject& hand = ui.Picture(hud, "Hand", "hand", colors::kHand,
                                  {220.0f, kTopRow - 3.0f * kRow - 16.0f}, {72.0f, 72.0f})
                           .gameObject();
    UiFactory::Anchor(hand, UiRect::kTopLeft, {72.0f, 72.0f});
    hand.SetActive(false);
    um.hand = hand;
}

// While play waits for coins: why, and the way on. The note takes the keys, with the focus on
// the video button, so one press of A (Enter, Space) plays the video.
void HudBuilder::NoCoinsNote(UiFactory& ui, GameObject& hud, Parts& parts) {
    constexpr glm::vec2 kSize{760.0f, 120.0f};
    GameObject& note = ui.AnchoredGroup(hud, "NoCoinsNote", UiRect::kBottom, {0.0f, 110.0f});
    ui.Picture(note, "Backdrop", "panel", colors::kPanel, {0.0f, 0.0f}, kSize);
    TextLabel& words = ui.Label(note, "Message",
                                "No coins left, so no try can start.\nPress A or Enter, or "
                                "\u25B6 +3, to watch a video for three coins.",
                                {0.0f, 0.0f}, kSize - glm::vec2(40.0f, 20.0f), 26.0f);
    words.SetWeight(FontWeight::Regular);
    note.AddComponent<UiFocusScope>().alsoReachable.emplace_back(
        &parts.rewardedButton->gameObject());
    note.AddComponent<SelectButtonOnShow>().startOnThisButton = parts.rewardedButton;
    note.SetActive(false);
    parts.noCoinsNote = note;
}

void HudBuilder::CrownButton(UiFactory& ui, GameObject& hud, const SceneManagers& managers,
                             PlayerController& pc, Parts& parts) {
    constexpr glm::vec2 kSize{64.0f, 64.0f};
    Button& button = ui.CaptionedButton(hud, "CrownButton", "", {-60.0f, -218.0f}, kSize);
    UiFactory::Anchor(button.gameObject(), UiRect::kTopRight, kSize);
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
    // What the crown is, under it: the completed game's menu said so once, this keeps saying it.
    TextLabel& caption = ui.Label(button.gameObject(), "CrownCaption", "B: endless seeds",
                                  {-45.0f, -46.0f}, {200.0f, 28.0f}, 17.0f);
    caption.SetAlignment(TextAlign::Right);
    button.gameObject().SetActive(false);  // start-up shows it once the game has been completed
    managers.um.xButton = button.gameObject();
    parts.xButton = button;
}

// Ten buttons, one per input action, each holding its action down while pressed. The buttons
// that share a corner or edge share a group, which grows about that anchor on a small screen so
// that its smallest button stays a fingertip wide (the whole group keeps its shape, so buttons
// never grow into each other).
void HudBuilder::TouchControls(UiFactory& ui, GameObject& hud, UiManager& um, Parts& parts) {
    GameObject& controls = ui.Group(hud, "TouchControls");
    std::vector<std::pair<glm::vec2, GameObject*>> clusters;
    const auto clusterAt = [&](glm::vec2 anchor) -> GameObject& {
        for (const auto& [at, group] : clusters) {
            if (at == anchor) {
                return *group;
            }
        }
        float smallest = std::numeric_limits<float>::max();
        for (const TouchSpot& spot : kTouchSpots) {
            if (spot.anchor == anchor) {
                smallest = std::min(smallest, spot.size.y);
            }
        }
        GameObject& group = ui.AnchoredGroup(
            controls, "TouchCluster" + std::to_string(clusters.size()), anchor, {0.0f, 0.0f});
        group.AddComponent<MinimumScreenSize>(smallest, kMinTouchPoints,
                                              MinimumScreenSize::Unit::Point);
        clusters.emplace_back(anchor, &group);
        return group;
    };
    for (const TouchSpot& spot : kTouchSpots) {
        Button& button =
            ui.CaptionedButton(clusterAt(spot.anchor), std::string(ActionName(spot.action)),
                               spot.caption, spot.position, spot.size);
        GameObject& holder = button.gameObject();
        UiFactory::Anchor(holder, spot.anchor, spot.size);
        holder.SetLocalEulerAngles({0.0f, 0.0f, spot.turn});
        holder.AddComponent<TouchButton>(spot.action);
        holder.GetComponent<Image>()->SetSprite(ui.sprite(spot.sprite));
        auto* caption = holder.child(0).GetComponent<TextLabel>();
        caption->SetFaceColor({255, 255, 255, 230});
        caption->SetFontSize(spot.size.y * 0.3f);
        parts.touchButtons[static_cast<std::size_t>(spot.action)] = button;
    }
    controls.SetActive(false);  // play shows them while no gamepad is connected (and the
                                // buttons inside only to a player who touches the screen)
    um.touchControls = controls;
    parts.touchControls = controls;
}

// The number badges that ride on the eggs: one per egg of the pool, and the carried egg and its
// look-alike.
void HudBuilder::EggBadges(UiFactory& ui, GameObject& hud, const SceneManagers& managers,
                           PlayerController& pc) {
    GameObject& holder = ui.AnchoredGroup(hud, "EggNumbers", UiRect::kBottomLeft, {0.0f, 0.0f});
    auto& numbers = holder.AddComponent<EggNumbers>();
    numbers.gm = managers.gm;
    numbers.em = managers.em;
    numbers.pc = pc;
    constexpr glm::vec2 kBadge{EggNumbers::kBadgeSize, EggNumbers::kBadgeSize};
    for (int i = 0; i < SceneAssets::kEggSlots + 2; ++i) {
        Image& badge = ui.Picture(holder, "EggBadge" + std::to_string(i), "button_round",
                                  {0.1f, 0.1f, 0.13f, 0.9f}, {0.0f, 0.0f}, kBadge);
        TextLabel& number = ui.Label(badge.gameObject(), "Number", "", {0.0f, 0.0f}, kBadge,
                                     EggNumbers::kBadgeSize * 0.72f);
        number.SetFaceColor({255, 255, 255, 255});
        badge.gameObject().SetActive(false);
        numbers.badges.push_back(badge.gameObject());
    }
}

// Along the bottom, above the restart hint: the level's name and its hint, at its start.
void HudBuilder::LevelCard(UiFactory& ui, GameObject& hud, const SceneManagers& managers,
                           PlayerController& pc, Parts& parts) {
    GameObject& holder = ui.Group(hud, "LevelCardHolder");
    auto& card = holder.AddComponent<nw::LevelCard>();
    GameObject& group = ui.AnchoredGroup(holder, "LevelCard", UiRect::kBottom, {0.0f, kCardY});
    Image& panel = ui.Picture(group, "CardPanel", "panel", colors::kPanel, {0.0f, 0.0f}, kCard);
    TextLabel& title =
        ui.Label(group, "CardTitle", "", {0.0f, 22.0f}, {kCard.x - 40.0f, 40.0f}, 32.0f);
    title.SetFaceColor({255, 244, 200, 255});
    TextLabel& hint =
        ui.Label(group, "CardHint", "", {0.0f, -22.0f}, {kCard.x - 40.0f, 36.0f}, 22.0f);
    group.SetActive(false);  // each level's start shows it
    card.gm = managers.gm;
    card.pc = pc;
    card.card = group;
    card.panel = panel;
    card.title = title;
    card.hint = hint;
    parts.levelCard = group;
}

// The first-time tips, one note per tip beside what it explains. The play tips lie under the
// rest of the HUD (an egg's number stays readable); the medals' tip lies over level select.
Ref<HudTips> HudBuilder::Tips(Scene& scene, UiFactory& ui, const SceneManagers& managers,
                              PlayerController& pc, const Parts& parts) {
    GameObject& underHud = scene.CreateObject("Tips");
    underHud.AddComponent<Canvas>().sortOrder = -1;
    GameObject& overMenus = scene.CreateObject("MenuTips");
    overMenus.AddComponent<Canvas>().sortOrder = 2;
    auto& tips = underHud.AddComponent<HudTips>();
    tips.gm = managers.gm;
    tips.pc = pc;
    tips.um = managers.um;
    tips.ed = managers.ed;
    tips.levelCard = parts.levelCard;
    for (std::size_t i = 0; i < HudTips::kTips.size(); ++i) {
        const HudTips::Tip& tip = HudTips::kTips[i];
        GameObject& canvas =
            tip.moment == HudTips::Moment::LevelSelectOpened ? overMenus : underHud;
        GameObject& group =
            ui.AnchoredGroup(canvas, "Tip_" + std::string(tip.name), tip.anchor, tip.position);
        const glm::vec2 size{tip.width, 44.0f};
        tips.panels[i] = ui.Picture(group, "TipPanel", "panel", colors::kPanel, {0.0f, 0.0f}, size);
        TextLabel& text = ui.Label(group, "TipText", std::string(tip.text), {0.0f, 0.0f},
                                   size - glm::vec2(24.0f, 4.0f), 22.0f);
        text.SetFaceColor({255, 250, 235, 255});
        tips.labels[i] = text;
        group.SetActive(false);
        tips.shows[i] = group;
    }
    return tips;
}

// The blocks the HUD's parts above take, with a little room around them, in canvas units from
// their anchors: the board is framed in what is left.
void HudBuilder::KeptClear(Parts& parts) {
    const Ref<GameObject> always;
    const Ref<GameObject> play = parts.gameHandle;
    const auto button = [&](Action action) -> Ref<GameObject> {
        const Ref<Button>& made = parts.touchButtons[static_cast<std::size_t>(action)];
        return made ? Ref<GameObject>(made->gameObject()) : Ref<GameObject>();
    };
    const auto cluster = [&](Action action) -> Ref<GameObject> {
        const Ref<Button>& made = parts.touchButtons[static_cast<std::size_t>(action)];
        return made ? Ref<GameObject>(made->gameObject().parent()) : Ref<GameObject>();
    };
    Ref<GameObject> crown;
    if (parts.xButton) {
        crown = parts.xButton->gameObject();
    }
    parts.keptClear = {
        // Coins, seeds, grass share, the crown icon and the video button; level, try, the
        // disk and the pause button.
        {always, UiRect::kTopLeft, {0.0f, kTopRow - 3.0f * kRow - 48.0f}, {215.0f, 0.0f}},
        {always, UiRect::kTopRight, {-275.0f, kTopRow - 2.0f * kRow - 20.0f}, {0.0f, 0.0f}},
        {crown, UiRect::kTopRight, {-96.0f, -254.0f}, {-24.0f, -182.0f}},
        // The timer dial and the strip of egg icons under it, which grows from its top edge.
        {play, UiRect::kTop, {-50.0f, kEggStripTop}, {50.0f, 0.0f}},
        {play,
         UiRect::kTop,
         {-kEggStripWidth / 2.0f - 4.0f, kEggStripTop - kEggStripHeight - 4.0f},
         {kEggStripWidth / 2.0f + 4.0f, kEggStripTop},
         parts.eggStrip,
         {0.0f, kEggStripTop}},
        // The touch controls: pad, A and B, the shoulders, Start and Back, each growing with
        // its group about the group's anchor.
        {button(Action::Up),
         UiRect::kBottomLeft,
         {30.0f, 30.0f},
         {270.0f, 270.0f},
         cluster(Action::Up)},
        {button(Action::A),
         UiRect::kBottomRight,
         {-230.0f, 50.0f},
         {-20.0f, 260.0f},
         cluster(Action::A)},
        {button(Action::LB),
         UiRect::kTopLeft,
         {14.0f, -376.0f},
         {106.0f, -284.0f},
         cluster(Action::LB)},
        {button(Action::RB),
         UiRect::kTopRight,
         {-106.0f, -376.0f},
         {-14.0f, -284.0f},
         cluster(Action::RB)},
        {button(Action::Start),
         UiRect::kBottom,
         {-96.0f, 4.0f},
         {96.0f, 76.0f},
         cluster(Action::Start)},
    };
}

}  // namespace nw
