#pragma once
// The level's card: at the start of each level its number and name and, for a level that
// brings in something new, a one-line hint, on a see-through panel along the bottom of the
// screen. It takes no input (the bird can hop at once), and once the bird moves it fades away.
// The board is not framed around it, so it does not jump when the card goes. A level's hint is
// packaged beside its level file: "07.hint" for "07.dat", its first line (docs/level-source.md).

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class GameManager;
class GameObject;
class Image;
class PackagedFiles;
class PlayerController;
class TextLabel;

class LevelCard : public Component {
  public:
    LevelCard() = default;
    LevelCard(const LevelCard&) = default;

    static constexpr float kFadeSeconds = 0.6f;  // real time

    Ref<GameManager> gm;
    Ref<PlayerController> pc;
    Ref<GameObject> card;  // the panel and its labels; active while the card shows
    Ref<Image> panel;
    Ref<TextLabel> title;
    Ref<TextLabel> hint;

    // "07.dat" gives "07.hint".
    static std::string HintFileName(std::string_view levelFileName);
    // The hint of a packaged level: the first line of its hint file, without surrounding
    // spaces; empty when the level has none.
    static std::string ReadHint(const PackagedFiles& files, std::string_view levelFileName);

  protected:
    void Update() override;

  private:
    void Show();
    void SetAlpha(float alpha);

    Ref<GameObject> shownForTile_;  // a tile of the board the card was last shown for
    bool shownInPlay_ = false;
    glm::ivec2 startTile_{0};
    bool fading_ = false;
    float alpha_ = 0.0f;
    float panelAlpha_ = -1.0f;  // the panel's own, taken the first time it shows
};

}  // namespace nw
