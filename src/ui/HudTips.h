#pragma once
// First-time tips: a one-line note beside a part of the HUD the first time it matters (the
// timer at the first try, the coins at the first spent coin, the seeds at the first seed, the
// grass share at the first grass visit, the medals when level select first opens). A tip takes
// no input, waits while the level's card or a menu is in its way, shows one at a time and
// fades after a few seconds or once the bird moves on. Seen tips are remembered across runs
// (EditorManager::seenTips); an erase of progress brings them back.

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class EditorManager;
class GameManager;
class GameObject;
class Image;
class PlayerController;
class TextLabel;
class UiManager;

class HudTips : public Component {
  public:
    HudTips() = default;
    HudTips(const HudTips&) = default;

    enum class Moment { FirstTry, CoinSpent, SeedEarned, GrassVisited, LevelSelectOpened };
    struct Tip {
        std::string_view name;  // its line in the seen-tips file
        std::string_view text;
        Moment moment;
        glm::vec2 anchor;    // where on the screen, beside the part it explains
        glm::vec2 position;  // its centre from the anchor, canvas units
        float width;
    };
    static constexpr std::size_t kTipCount = 5;
    static constexpr float kShowSeconds = 5.0f;  // real time
    static constexpr float kFadeSeconds = 0.4f;
    static const std::array<Tip, kTipCount> kTips;

    Ref<GameManager> gm;
    Ref<PlayerController> pc;
    Ref<UiManager> um;
    Ref<EditorManager> ed;
    Ref<GameObject> levelCard;
    std::array<Ref<GameObject>, kTipCount>
        shows;  // one per tip, by its place in kTips; active while shown
    std::array<Ref<Image>, kTipCount> panels;
    std::array<Ref<TextLabel>, kTipCount> labels;

    // The name of the tip on screen, or empty.
    std::string_view Showing() const;

  protected:
    void Update() override;

  private:
    bool Came(Moment moment);
    bool PlaceFree(Moment moment) const;
    void Show(std::size_t tip);
    void UpdateShown();
    void SetAlpha(std::size_t tip, float alpha);

    std::array<bool, kTipCount> pending_{};
    int shown_ = -1;
    float age_ = 0.0f;
    glm::ivec2 shownAtTile_{0};
    int lastCoins_ = -1;
    float panelAlpha_ = -1.0f;
};

}  // namespace nw
