/*
 * Writes a snapshot of a running game as one JSON object. DumpState holds the single JsonWriter
 * and fills it from top to bottom, passing it to a helper for most nested parts; a helper closes
 * whatever it opens, so the next key lands in the outer object. Game state is read through the
 * scene's managers, while sounds, haptics and log come from the frame's record. Missing objects
 * turn into null, false or zero, so the top-level keys stay the same in every state.
 */
#include "StateDump.h"

#include "JsonWriter.h"
#include "board/EggBehaviour.h"
#include "board/EggManager.h"
#include "board/ItemManager.h"
#include "flow/EditorManager.h"
#include "flow/GameManager.h"
#include "platform/core/Button.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/TextLabel.h"
#include "player/PlayerController.h"
#include "scene/NestwardScene.h"
#include "ui/HudVisibility.h"
#include "ui/UiManager.h"

namespace nw::sim {

namespace {

// A label's text while it shows, else null.
void Label(JsonWriter& json, std::string_view key, const Ref<TextLabel>& label) {
    json.Key(key);
    // A hidden label gives null even when it still holds text, so a reader can tell hidden from
    // empty.
    if (label && label->isActiveAndEnabled()) {
        json.String(label->text());
    } else {
        json.Null();
    }
}

// Asks activeInHierarchy(), where the eggs and items below are asked activeSelf(); a null
// reference counts as not shown.
bool Shows(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

bool Shows(const Ref<Image>& image) {
    return image && image->isActiveAndEnabled();
}

void Strings(JsonWriter& json, std::string_view key, const std::vector<std::string>& values) {
    json.Key(key).BeginArray();
    for (const std::string& value : values) {
        json.String(value);
    }
    json.EndArray();
}

void WriteBird(JsonWriter& json, const PlayerController& pc) {
    json.Key("bird").BeginObject();
    json.Key("x").Int(pc.x).Key("y").Int(pc.y);
    // The yaw is the local angle of the model's transform, not a field of the controller; 0 also
    // stands for a bird without a model.
    json.Key("yaw").Number(pc.playerModelTrans ? pc.playerModelTrans->localEulerAngles().y : 0.0f);
    json.Key("dead").Bool(pc.playerDead).Key("moving").Bool(pc.moving);
    json.Key("hasEgg").Bool(pc.hasEgg).Key("seeds").Int(pc.seeds).Key("inside").Bool(pc.inside);
    json.EndObject();
}

void WriteTags(JsonWriter& json, const GameManager& gm) {
    json.Key("tags").BeginArray();
    for (const auto& column : gm.tiles) {
        json.BeginArray();
        // An empty cell is written as null instead of being left out, so an entry's place matches
        // its place in gm.tiles: tile, none, tile gives three entries with null in the middle.
        for (const Ref<GameObject>& tile : column) {
            if (tile) {
                json.String(tile->tag());
            } else {
                json.Null();
            }
        }
        json.EndArray();
    }
    json.EndArray();
}

void WriteEggs(JsonWriter& json, const EggManager& em) {
    json.Key("eggs").BeginArray();
    for (std::size_t i = 0; i < em.eggs.size(); ++i) {
        // eggBe may be shorter than eggs or hold empty entries. Such a slot still gets an object,
        // with x and y 0 and both flags false, so x 0 and y 0 alone do not prove that an egg
        // stands there.
        const EggBehaviour* egg = i < em.eggBe.size() ? em.eggBe[i].get() : nullptr;
        json.BeginObject();
        json.Key("slot").Int(static_cast<long long>(i));
        json.Key("active").Bool(em.eggs[i] && em.eggs[i]->activeSelf());
        json.Key("x").Int(egg ? egg->x : 0).Key("y").Int(egg ? egg->y : 0);
        json.Key("collected").Bool(egg && egg->isCollected).Key("lost").Bool(egg && egg->isLost);
        json.EndObject();
    }
    json.EndArray();
}

// Slots without a scene object stay in the list with active false and tag null, while found, x and
// y still come from the item's own record.
void WriteItems(JsonWriter& json, const ItemManager& im) {
    json.Key("items").BeginArray();
    for (std::size_t i = 0; i < im.lvlItmArray.size(); ++i) {
        const Item& item = im.lvlItmArray[i];
        json.BeginObject();
        json.Key("slot").Int(static_cast<long long>(i));
        json.Key("active").Bool(item.sceneObject && item.sceneObject->activeSelf());
        json.Key("found").Bool(item.found).Key("x").Int(item.x).Key("y").Int(item.y);
        json.Key("tag");
        if (item.sceneObject) {
            json.String(item.sceneObject->tag());
        } else {
            json.Null();
        }
        json.EndObject();
    }
    json.EndArray();
}

void WriteLabels(JsonWriter& json, const GameManager& gm) {
    json.Key("labels").BeginObject();
    Label(json, "coins", gm.coinTMP);
    Label(json, "seeds", gm.seedsTMP);
    Label(json, "tries", gm.triesTMP);
    Label(json, "percent", gm.percentTMP);
    Label(json, "level", gm.levelTMP);
    Label(json, "status", gm.statusTMP);
    json.EndObject();
}

// The medal whose colour a level button shows, or -1 for the template's own colour.
int MedalShown(const GameObject& button, const UiManager& um) {
    const Image* image = button.GetComponent<Image>();
    if (!image) {
        return -1;
    }
    // The index in starredButtonColors is the medal number and the first equal colour wins, so two
    // medals sharing a colour would both read as the lower one.
    for (std::size_t medal = 0; medal < um.starredButtonColors.size(); ++medal) {
        if (image->color() == um.starredButtonColors[medal]) {
            return static_cast<int>(medal);
        }
    }
    return -1;
}

void WriteLevelButtons(JsonWriter& json, const GameManager& gm, const UiManager& um) {
    // The panel's first six children are not reported as level buttons: with eight children, the
    // loop visits 6 and 7. If the number of children ahead of the buttons changes, this number
    // must change with it, or entries shift.
    constexpr std::size_t kFixedChildren = 6;
    json.Key("levelButtons").BeginArray();
    const GameObject* panel = gm.levelButtonHandle.get();
    // Testing panel inside the condition leaves an empty array when there is no panel, just as
    // with six children or fewer.
    for (std::size_t i = kFixedChildren; panel && i < panel->childCount(); ++i) {
        const GameObject& buttonObject = panel->child(i);
        // A skipped child leaves no gap, so an entry's index counts the remaining buttons, not the
        // children.
        if (buttonObject.destroyed()) {
            continue;  // on its way out at the end of this frame
        }
        const Button* button = buttonObject.GetComponent<Button>();
        json.BeginObject();
        json.Key("interactable").Bool(button && button->interactable());
        const int medal = MedalShown(buttonObject, um);
        json.Key("medal");
        if (medal >= 0) {
            json.Int(medal);
        } else {
            json.Null();
        }
        // The plus image is found by position, as the second child, so reordering a button's
        // children changes what this key reports.
        const Image* plus =
            buttonObject.childCount() > 1 ? buttonObject.child(1).GetComponent<Image>() : nullptr;
        json.Key("plus").Bool(plus && plus->isActiveAndEnabled());
        json.EndObject();
    }
    json.EndArray();
}

// The focused control: its name and its caption (the text of its first child's label).
void WriteFocus(JsonWriter& json, const GameObject* focus) {
    json.Key("focus");
    if (!focus) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("name").String(focus->name());
    // The first child alone is looked at, shown or hidden; a control whose label sits elsewhere
    // gets null text.
    const TextLabel* caption =
        focus->childCount() > 0 ? focus->child(0).GetComponent<TextLabel>() : nullptr;
    json.Key("text");
    if (caption) {
        json.String(caption->text());
    } else {
        json.Null();
    }
    json.EndObject();
}

void WriteUi(JsonWriter& json, const Scene& scene, NestwardScene& game, const GameObject* focus) {
    const GameManager& gm = game.gm();
    const UiManager& um = game.um();
    const EditorManager& ed = game.ed();
    json.Key("ui").BeginObject();
    json.Key("crown").Bool(Shows(gm.uiCrownImage));
    json.Key("disk").Bool(Shows(um.diskImage));
    json.Key("hand").Bool(Shows(um.hand));
    const auto* visibility = scene.FindComponent<HudVisibility>(true);
    json.Key("touchControls").Bool(visibility && visibility->TouchButtonsShown());
    const auto* events = scene.FindComponent<EventSystem>(true);
    json.Key("touchInUse").Bool(events && events->touchInUse());
    json.Key("closing").Bool(Shows(um.closingNote));
    // The empty Ref makes a scene without HudVisibility read as false through the same Shows
    // overload.
    json.Key("noCoinsNote").Bool(Shows(visibility ? visibility->noCoinsNote : Ref<GameObject>()));
    json.Key("rewardedButton").BeginObject();
    const Button* rewarded = um.rewardedAds ? um.rewardedAds->GetComponent<Button>() : nullptr;
    json.Key("shown").Bool(Shows(um.rewardedAds));
    json.Key("interactable").Bool(rewarded && rewarded->interactable());
    json.EndObject();
    json.Key("erase").BeginObject();
    json.Key("label");
    // Unlike the countdown below, the caption is written even while the label is hidden; null
    // means there is no label at all.
    if (ed.eraseButtonTMP) {
        json.String(ed.eraseButtonTMP->text());
    } else {
        json.Null();
    }
    Label(json, "countdown", ed.eraseCountdownTMP);
    json.EndObject();
    WriteLevelButtons(json, gm, um);
    WriteFocus(json, focus);
    json.EndObject();
}

}  // namespace

std::string DumpState(const Scene& scene, NestwardScene& game, const FrameRecord& record,
                      const GameObject* focus) {
    const GameManager& gm = game.gm();
    const UiManager& um = game.um();
    JsonWriter json;
    json.BeginObject();
    json.Key("frame").Int(scene.time().frameCount);
    json.Key("gameTime").Number(scene.time().time);
    json.Key("timeScale").Number(scene.time().timeScale);
    json.Key("inGame")
        .Bool(gm.inGame)
        .Key("playing")
        .Bool(gm.playing)
        .Key("menuOpen")
        .Bool(gm.menuOpen);
    json.Key("menus").BeginArray();
    // Lists the indices of the showing menus in rising order: menus 0 and 3 give [0,3], none gives
    // [].
    for (int m = 0; m < static_cast<int>(um.uiMenus.size()); ++m) {
        if (um.MenuShowing(m)) {
            json.Int(m);
        }
    }
    json.EndArray();
    json.Key("coins").Int(gm.Coins());
    json.Key("curLevelNum").Int(gm.curLevelNum);
    json.Key("levelCount").Int(static_cast<long long>(gm.levelFileNames.size()));
    json.Key("levelFile");
    // With five files, 4 names the last one while 5 and -1 give null. The lower bound has to hold
    // before the cast, which would turn -1 into a huge index.
    if (gm.curLevelNum >= 0 && gm.curLevelNum < static_cast<int>(gm.levelFileNames.size())) {
        json.String(gm.levelFileNames[static_cast<std::size_t>(gm.curLevelNum)]);
    } else {
        json.Null();
    }
    json.Key("tries").Int(gm.tries);
    json.Key("percent").Number(gm.percent);
    json.Key("bonusSeeds").Int(gm.bonusSeeds);
    json.Key("percentStep").Number(gm.percentStep);
    json.Key("timing").Bool(gm.timing);
    json.Key("timerTime").Number(gm.timerTime);
    json.Key("infiniteSeeds").Bool(gm.infiniteSeeds);
    json.Key("mirror").Bool(gm.playerData.flipX);
    WriteBird(json, game.pc());
    json.Key("camera").BeginObject();
    json.Key("yaw").Number(gm.camHandle ? gm.camHandle->localEulerAngles().y : 0.0f);
    json.Key("inputRotationIndex").Int(game.pc().inputRotationIndex);
    json.EndObject();
    WriteTags(json, gm);
    WriteEggs(json, game.em());
    WriteItems(json, game.im());
    WriteLabels(json, gm);
    WriteUi(json, scene, game, focus);
    Strings(json, "sounds", record.sounds);
    Strings(json, "haptics", record.haptics);
    Strings(json, "log", record.log);
    json.EndObject();
    return json.str();
}

}  // namespace nw::sim
