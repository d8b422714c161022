/*
 * Builds the menus as object trees on one canvas and wires their controls to the managers. Build
 * makes a hidden group for each menu index, fills each group through its own method, then gives
 * the managers the handles they work with and returns the handles its caller needs in Parts.
 * Control runs the other way during play: a press or a slider move goes through OnManager to a
 * method of the UI, game or editor manager. Menus, quality buttons and level buttons are reached
 * by position, so the order in which objects are created here is part of the contract.
 */
#include "scene/MenuBuilder.h"

#include <cassert>
#include <string>

#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "platform/core/Button.h"
#include "platform/core/CancelButton.h"
#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"
#include "platform/core/UiFocusScope.h"
#include "platform/core/UiRect.h"
#include "progress/SettingsTable.h"
#include "scene/LevelGridLayout.h"
#include "scene/NodeMaker.h"
#include "scene/SceneAssets.h"
#include "scene/SceneColors.h"
#include "scene/SceneTuning.h"
#include "scene/ShowWhileBlank.h"
#include "scene/UiFactory.h"
#include "ui/EnableButton.h"
#include "ui/LevelSelectLayout.h"
#include "ui/SelectButtonOnShow.h"
#include "ui/SelectCurrentLevelButton.h"
#include "ui/UiManager.h"

namespace nw {

namespace {

// A control's event calls `call` on the manager for as long as the manager exists.
template <class Manager, class Call>
auto OnManager(Manager& manager, Call call) {
    // The manager is held as a Ref and tested at each event, so a control that outlives its
    // manager does nothing when used. The open argument list accepts and drops whatever the event
    // passes, which lets one wrapper serve buttons, sliders and toggles; the called method
    // therefore gets no value from the control.
    return [target = Ref<Manager>(manager), call](auto&&...) {
        if (target) {
            call(*target);
        }
    };
}

// The level-select panel's own children, before the level buttons the game appends.
constexpr std::size_t kFixedLevelSelectChildren = 6;

constexpr glm::vec2 kMessagePanel{720.0f, 380.0f};
constexpr float kTitleFont = 44.0f;
constexpr float kCaptionX = -240.0f;  // the settings' row captions
constexpr glm::vec2 kCaptionSize{200.0f, 40.0f};

// Callers pass the same y as for the row's control, so the caption and the control stay level;
// move both together.
TextLabel& RowCaption(UiFactory& ui, GameObject& menu, const char* name, const char* text,
                      float y) {
    TextLabel& caption = ui.Label(menu, name, text, {kCaptionX, y}, kCaptionSize, 28.0f);
    caption.SetAlignment(TextAlign::Left);
    return caption;
}

}  // namespace

// The rewarded-video button has to exist before the menus are built, because the out-of-coins menu
// refers to it. An empty Ref is accepted: the menu then has no starting button and the extra
// reachable object is left out.
MenuBuilder::Parts MenuBuilder::Build(Scene& scene, const SceneAssets& assets,
                                      const SceneManagers& managers,
                                      const Ref<Button>& rewardedButton) {
    NodeMaker make(scene, assets.palette());
    UiFactory ui(make, assets.sprites());
    GameObject& canvas = scene.CreateObject("Menus");
    canvas.AddComponent<Canvas>().sortOrder = 1;  // over the HUD
    Parts parts;
    // A name's position is its menu's index, the same one the UiManager menu constants and uiMenus
    // use. Reordering the names alone would build a menu's contents under another menu's name.
    const char* const names[kMenuCount] = {"InGameMenu",      "TitleMenu",     "SettingsMenu",
                                           "LevelSelectMenu", "CompletedMenu", "CompletedAgainMenu",
                                           "OutOfCoinsMenu"};
    for (int m = 0; m < kMenuCount; ++m) {
        parts.menus[static_cast<std::size_t>(m)] = Menu(ui, canvas, names[m]);
    }
    // Looks a menu up by its UiManager index. It dereferences the stored Ref, so it can be used
    // only after the loop above has filled the array.
    auto menu = [&](int m) -> GameObject& { return *parts.menus[static_cast<std::size_t>(m)]; };
    // Has to run before the Find below, which looks for the label made here. The area kept clear
    // is that label's box with 6 units added on each side: 600 by 36 centred at (0, 100) spans
    // -300 to 300 and 82 to 118, which gives -306 to 306 and 76 to 124. A change to the label's
    // place or size needs the same change there.
    InGame(ui, menu(UiManager::kInGameMenu), managers);
    // The restart hint along the bottom of play.
    parts.keptClear.emplace_back(menu(UiManager::kInGameMenu).Find(kRestartHintName),
                                 UiRect::kBottom, glm::vec2(-306.0f, 76.0f),
                                 glm::vec2(306.0f, 124.0f));
    Title(ui, menu(UiManager::kTitleMenu), managers, parts);
    Settings(ui, menu(UiManager::kSettingsMenu), managers, parts);
    LevelSelect(ui, menu(UiManager::kLevelSelectMenu), managers);
    // Message returns the menu's close button, so the selection can start on it when the menu
    // shows.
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
    // The returned close button is not used for the selection here, unlike in the two completed
    // menus.
    Message(ui, menu(UiManager::kOutOfCoinsMenu), managers,
            "Out of coins! Every try that is not won costs one. Watch a short video to get "
            "three more.",
            "Close");
    // The video button on the HUD is the way on from here.
    menu(UiManager::kOutOfCoinsMenu).AddComponent<SelectButtonOnShow>().startOnThisButton =
        rewardedButton;
    // Every menu but the in-play one takes the gamepad's and keyboard's focus.
    for (int m = 0; m < kMenuCount; ++m) {
        if (m != UiManager::kInGameMenu) {
            menu(m).AddComponent<UiFocusScope>();
        }
    }
    // The video button hangs under the HUD, outside this menu's own tree, so the scope has to be
    // told about it. This must follow the loop above, which adds the scope that is fetched here.
    if (rewardedButton) {
        menu(UiManager::kOutOfCoinsMenu)
            .GetComponent<UiFocusScope>()
            ->alsoReachable.emplace_back(&rewardedButton->gameObject());
    }

    UiManager& um = managers.um;
    um.closingNote = ClosingNote(ui, canvas);
    // Copied in index order, so uiMenus can be indexed with the same constants as parts.menus.
    um.uiMenus.assign(parts.menus.begin(), parts.menus.end());
    // The order carries meaning: the colour for a button not chosen comes first, the chosen one
    // second. The star colours below run from bronze up to gold.
    um.buttonColorsForGfx = {colors::kGfxNotChosen, colors::kGfxChosen};
    um.starredButtonColors = {colors::kBronze, colors::kSilver, colors::kGold};
    // The level buttons are appended straight to the level-select menu, so the game gets that
    // menu's own object as their parent.
    managers.gm.levelButtonHandle = parts.menus[UiManager::kLevelSelectMenu];
    return parts;
}

// Over everything, from the quit button's press until the app has gone.
GameObject& MenuBuilder::ClosingNote(UiFactory& ui, GameObject& canvas) {
    GameObject& note = ui.Group(canvas, "ClosingNote");
    // Far larger than the other panels, so that it covers the area around the message and not just
    // the space behind the text.
    ui.Picture(note, "Shade", "panel", colors::kPanel, {0.0f, 0.0f}, {4000.0f, 4000.0f});
    ui.Label(note, "Message", "Saving and closing\u2026", {0.0f, 0.0f}, {800.0f, 80.0f},
             kTitleFont);
    // Starts hidden; Build passes the note to the UI manager as closingNote.
    note.SetActive(false);
    return note;
}

// Makes an empty, hidden group directly under the canvas. The contents are added later, while the
// group is still inactive.
GameObject& MenuBuilder::Menu(UiFactory& ui, GameObject& canvas, const char* name) {
    GameObject& menu = ui.Group(canvas, name);
    menu.SetActive(false);  // the game shows its menus
    return menu;
}

void MenuBuilder::InGame(UiFactory& ui, GameObject& menu, const SceneManagers& managers) {
    constexpr glm::vec2 kPauseSize{56.0f, 56.0f};
    Button& pause = ui.CaptionedButton(menu, "PauseButton", "II", {-44.0f, -44.0f}, kPauseSize);
    // Anchored to the corner, the offset of -44 counts from the screen's top right. Half of the
    // 56-unit button is 28, so 16 units stay free at the top and at the right.
    UiFactory::Anchor(pause.gameObject(), UiRect::kTopRight, kPauseSize);
    pause.AddListener(
        OnManager(managers.um, [](UiManager& um) { um.ShowMenu(UiManager::kSettingsMenu); }));
    // The shared name constant is how Build finds this label again after the method returns.
    TextLabel& hint = ui.Label(menu, kRestartHintName, "A: try again (costs 1 coin)",
                               {0.0f, 100.0f}, {600.0f, 36.0f}, 22.0f);
    // Makes the label's y of 100 count from the bottom edge, the same edge the kept-clear area in
    // Build is measured from.
    UiFactory::Anchor(hint.gameObject(), UiRect::kBottom, {600.0f, 36.0f});
}

void MenuBuilder::Title(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                        Parts& parts) {
    // Sized for the four buttons: centred at -60 and 390 high, it spans 135 down to -255, while
    // the buttons sit 80 apart from 60 to -180. A fifth button would need a taller backdrop. The
    // title stands above it.
    ui.Picture(menu, "Backdrop", "panel", colors::kPanel, {0.0f, -60.0f}, {400.0f, 390.0f});
    TextLabel& title =
        ui.Label(menu, "Title", "Nestward", {0.0f, 200.0f}, {800.0f, 130.0f}, 104.0f);
    title.SetFaceColor({255, 250, 236, 255});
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

// Sets up the panel and then its rows from top to bottom. Sliders has to run before the last line,
// which reads the volume slider that Sliders stores in parts.
void MenuBuilder::Settings(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                           Parts& parts) {
    ui.Picture(menu, "Background", "panel", colors::kPanel, {0.0f, 0.0f}, {780.0f, 680.0f});
    ui.Label(menu, "Title", "Settings", {0.0f, 285.0f}, {600.0f, 60.0f}, kTitleFont);
    Sliders(ui, menu, managers, parts);
    QualityButtons(ui, menu, managers, parts);
    Erase(ui, menu, managers, parts);
    CloseButton(ui, menu, managers, "Close", -205.0f);
    QuitButton(ui, menu, managers, -275.0f);
    menu.AddComponent<SelectButtonOnShow>().startOnThisSlider = parts.volumeSlider;
}

// Volume in whole steps 0 to 10; game speed 5 to 20, where 10 is normal speed.
void MenuBuilder::Sliders(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                          Parts& parts) {
    RowCaption(ui, menu, "VolumeCaption", "Volume", 195.0f);
    // The range and starting value come from the settings table, so the slider cannot drift from
    // what that table allows. The listener is attached after the starting value is passed in, so
    // making the slider does not call SetVolume.
    Slider& volume =
        ui.WholeSlider(menu, "VolumeSlider", settings::kVolume.lowest, settings::kVolume.highest,
                       settings::kVolume.byDefault, {110.0f, 195.0f});
    volume.AddListener(OnManager(managers.um, [](UiManager& um) { um.SetVolume(); }));
    RowCaption(ui, menu, "SpeedCaption", "Game speed", 125.0f);
    Slider& speed =
        ui.WholeSlider(menu, "SpeedSlider", settings::kSpeed.lowest, settings::kSpeed.highest,
                       settings::kSpeed.byDefault, {110.0f, 125.0f});
    speed.AddListener(OnManager(managers.um, [](UiManager& um) { um.SetGameSpeed(); }));
    RowCaption(ui, menu, "MusicCaption", "Music", 55.0f);
    // Starts switched on, before the listener is attached, so building the menu does not toggle
    // the music.
    Toggle& music = ui.Switch(menu, "MusicToggle", true, {-5.0f, 55.0f});
    music.AddListener(OnManager(managers.gm, [](GameManager& gm) { gm.ToggleMusic(); }));
    // The listeners above pass no value on, so the manager gets the controls themselves. The same
    // three also go into parts for Build's caller.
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
    RowCaption(ui, menu, "QualityCaption", "Look", -20.0f);
    // The buttons get a group of their own, and the caption stays outside it in the menu: one more
    // child ahead of the buttons would shift their indices away from the quality levels.
    GameObject& panel = ui.Group(menu, "QualityButtonPanel", {110.0f, -20.0f});
    const char* const captions[kQualityLevels] = {"Fast", "Balanced", "Fancy"};
    for (int quality = 0; quality < kQualityLevels; ++quality) {
        // Centres the three around the panel's origin: qualities 0, 1 and 2 land at x -150, 0 and
        // 150. At 140 wide, neighbours are 10 units apart.
        Button& button = ui.CaptionedButton(panel, captions[quality], captions[quality],
                                            {(static_cast<float>(quality) - 1.0f) * 150.0f, 0.0f},
                                            {140.0f, 56.0f});
        // The number is captured by value, so each button keeps its own level after the loop
        // variable is gone.
        button.AddListener(
            OnManager(managers.um, [quality](UiManager& um) { um.SetQuality(quality); }));
        parts.qualityButtons[static_cast<std::size_t>(quality)] = button;
    }
    managers.um.QualityButtonPanel = panel;
}

// The erase button's own label reads " " until it is pressed, with the word "Erase" shown in
// its place; the countdown digits show only while the erase counts down.
void MenuBuilder::Erase(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                        Parts& parts) {
    RowCaption(ui, menu, "EraseCaption", "Erase progress", -105.0f);
    Button& erase = ui.CaptionedButton(menu, "EraseButton", " ", {10.0f, -105.0f}, {140.0f, 56.0f});
    erase.AddListener(OnManager(managers.ed, [](EditorManager& ed) { ed.StartEraseTimer(); }));
    TextLabel& countdown =
        ui.Label(menu, "EraseCountdown", "5", {130.0f, -105.0f}, {60.0f, 56.0f}, 36.0f);
    countdown.SetFaceColor({255, 120, 100, 255});
    // Switches off the label component, not its object, so the object itself stays active.
    countdown.SetEnabled(false);
    // Child 0 is the label CaptionedButton made for the blank caption. This handle must be set
    // before the word below is given it to watch.
    managers.ed.eraseButtonTMP = erase.gameObject().child(0).GetComponent<TextLabel>();
    // Added after the button's own label, so that label stays child 0 for the lookups here.
    TextLabel& word =
        ui.Label(erase.gameObject(), "EraseWord", "Erase", {0.0f, 0.0f}, {140.0f, 56.0f}, 26.0f);
    // Takes the colour from the button's own label, so the word and the text that replaces it look
    // alike.
    word.SetFaceColor(erase.gameObject().child(0).GetComponent<TextLabel>()->faceColor());
    word.gameObject().AddComponent<ShowWhileBlank>().watched = managers.ed.eraseButtonTMP;
    managers.ed.eraseCountdownTMP = countdown;
    parts.eraseButton = erase;
}

// The panel is both menu 3 and the parent of the level buttons: its six fixed children come
// first, the buttons follow in a grid.
void MenuBuilder::LevelSelect(UiFactory& ui, GameObject& panel, const SceneManagers& managers) {
    ui.Picture(panel, "Background", "panel", colors::kPanel, {0.0f, 0.0f}, {1000.0f, 660.0f});
    ui.Label(panel, "Title", "Choose a level", level_select::kTitlePosition, {600.0f, 60.0f},
             kTitleFont);
    // CloseButton names its object the same in each menu that uses it; here it is renamed to match
    // its caption. It is still one child, and counts towards the six.
    CloseButton(ui, panel, managers, "Back", -285.0f).gameObject().SetName("BackButton");
    ui.Picture(panel, "LilyLeft", "lily_decoration", colors::kIcon, {-430.0f, -260.0f},
               {96.0f, 96.0f});
    ui.Picture(panel, "LilyRight", "lily_decoration", colors::kIcon, {430.0f, -260.0f},
               {96.0f, 96.0f});
    ui.Picture(panel, "Ribbon", "ribbon", colors::kIcon, {0.0f, 318.0f}, {520.0f, 26.0f});
    // The grid below starts at this child index. Were a seventh fixed part added without raising
    // the constant, the last part would be laid out as the first level button. With the values
    // below, child 6 goes to (-324, 195) and child 16 starts the second row at (-324, 123).
    assert(panel.childCount() == kFixedLevelSelectChildren);
    panel.AddComponent<SelectCurrentLevelButton>().gm = managers.gm;
    // Ten to a row: the catalogue's 64 levels take seven rows above the back button.
    panel.AddComponent<LevelGridLayout>(kFixedLevelSelectChildren, 10, glm::vec2(-324.0f, 195.0f),
                                        glm::vec2(72.0f, 72.0f));
}

// Shared by the two completed menus and the out-of-coins menu. The text box spans y 150 down to
// -50, which leaves room for the button at -120 above the panel's lower edge at -190. A longer
// text has to fit that box.
Button& MenuBuilder::Message(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                             const char* text, const char* closeCaption) {
    ui.Picture(menu, "Background", "panel", colors::kPanel, {0.0f, 0.0f}, kMessagePanel);
    TextLabel& message = ui.Label(menu, "Message", text, {0.0f, 50.0f}, {620.0f, 200.0f}, 30.0f);
    message.SetWeight(FontWeight::Regular);
    return CloseButton(ui, menu, managers, closeCaption, -120.0f);
}

// One way out for the settings, level-select and message menus: whether the caption reads Close,
// Back or Onward, a press calls CloseMenus(true). A change here therefore reaches all of them.
Button& MenuBuilder::CloseButton(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                                 const char* caption, float y) {
    Button& close = ui.CaptionedButton(menu, "CloseButton", caption, {0.0f, y});
    close.AddListener(OnManager(managers.um, [](UiManager& um) { um.CloseMenus(true); }));
    close.gameObject().AddComponent<CancelButton>();
    return close;
}

// Used by the title and settings menus. The press goes to the UI manager and does not end the app
// here, as the manager also holds the note shown while the app saves and closes.
Button& MenuBuilder::QuitButton(UiFactory& ui, GameObject& menu, const SceneManagers& managers,
                                float y) {
    Button& quit = ui.CaptionedButton(menu, "QuitButton", "Quit", {0.0f, y});
    quit.AddListener(OnManager(managers.um, [](UiManager& um) { um.QuitToDesktop(); }));
    return quit;
}

}  // namespace nw
