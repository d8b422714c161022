/*
 * Update drives the card: a new board or a return to play calls Show, which fills the labels and
 * notes the bird's tile, and the first move away starts a fade that ends by switching the card
 * off. An inactive card thus also means the fade is over, and Update leaves it alone until the
 * next Show.
 */
#include "ui/LevelCard.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/PackagedFiles.h"
#include "platform/core/Services.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Time.h"
#include "player/PlayerController.h"

namespace nw {

std::string LevelCard::HintFileName(std::string_view levelFileName) {
    const std::size_t dot = levelFileName.rfind('.');
    // Without a dot, rfind gives npos and the whole name is kept: "07" gives "07.hint".
    return std::string(levelFileName.substr(0, dot)) + ".hint";
}

std::string LevelCard::ReadHint(const PackagedFiles& files, std::string_view levelFileName) {
    const std::string name = HintFileName(levelFileName);
    if (files.List(name).empty()) {
        return "";
    }
    auto bytes = files.Read(name);
    if (!bytes) {
        return "";
    }
    std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // A file with no line break is taken whole, since find then gives npos. The '\r' counted as
    // blank below drops what a Windows line ending leaves behind.
    text = text.substr(0, text.find('\n'));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.back())) {
        text.pop_back();
    }
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    return std::string(first, text.end());
}

void LevelCard::Update() {
    if (!gm || !pc || !card) {
        return;
    }
    if (!gm->inGame) {
        card->SetActive(false);
        // Forgetting the showing makes the card come back on the next entry into play, even with
        // the same board.
        shownInPlay_ = false;
        return;
    }
    // A level load builds new tiles: the card shows again for the new board.
    const Ref<GameObject>& tile = gm->tiles[0][0];
    if (!shownInPlay_ || shownForTile_.get() != tile.get()) {
        shownForTile_ = tile;
        shownInPlay_ = true;
        Show();
    }
    if (!card->activeSelf()) {
        return;
    }
    // Once set, fading_ stays set until the next Show, so hopping back to the start tile does not
    // bring the card back.
    if (!fading_ && (pc->moving || glm::ivec2(pc->x, pc->y) != startTile_)) {
        fading_ = true;
    }
    if (fading_) {
        alpha_ -= time().unscaledDeltaTime / kFadeSeconds;
        if (alpha_ <= 0.0f) {
            card->SetActive(false);
            return;
        }
        SetAlpha(alpha_);
    }
}

void LevelCard::Show() {
    const int index = gm->curLevelNum;
    const std::string number = "Level " + std::to_string(index + 1);
    const std::string name = gm->levelData.levelName.value_or("");
    title->SetText(name.empty() ? number : number + ": " + name);
    std::string words;
    const auto slot = static_cast<std::size_t>(index);
    if (services().packaged && index >= 0 && slot < gm->levelFileNames.size()) {
        words = ReadHint(*services().packaged, gm->levelFileNames[slot]);
    }
    hint->SetText(words);
    hint->SetEnabled(!words.empty());
    // The panel's own alpha is read once, before SetAlpha first overwrites it; read on a later
    // show, it would be the faded value and the panel would stay dim.
    if (panelAlpha_ < 0.0f) {
        panelAlpha_ = panel->color().a;
    }
    startTile_ = {pc->x, pc->y};
    fading_ = false;
    alpha_ = 1.0f;
    SetAlpha(alpha_);
    card->SetActive(true);
}

void LevelCard::SetAlpha(float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    Color back = panel->color();
    // Halfway through the fade, a panel whose own alpha is 0.6 is drawn at 0.3, while the labels
    // go from 255 to 127.
    back.a = panelAlpha_ * a;
    panel->SetColor(back);
    for (TextLabel* label : {title.get(), hint.get()}) {
        Color32 face = label->faceColor();
        face.a = static_cast<std::uint8_t>(255.0f * a);
        label->SetFaceColor(face);
    }
}

}  // namespace nw
