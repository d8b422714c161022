#pragma once
// The HUD: coin, seed, try, coverage and level counters, the sliding status message, the try
// timer with its best-time needle, the egg icons, the crown and disk icons, the rewarded-video
// button with its pointer, the out-of-coins note, the crown button, and the on-screen touch
// controls, with what of it shows (HudVisibility), and the first-time tips (HudTips).

#include <array>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Ref.h"
#include "scene/SceneManagers.h"
#include "ui/BoardFraming.h"

namespace nw {

class Button;
class GameObject;
class HudTips;
class HudVisibility;
class PlayerController;
class Scene;
class SceneAssets;
class TextLabel;
class UiFactory;

class HudBuilder {
  public:
    struct Parts {
        Ref<GameObject> gameHandle;  // the in-play group: the timer and the egg icons
        Ref<Button> rewardedButton;
        Ref<Button> xButton;
        Ref<GameObject> touchControls;
        std::array<Ref<Button>, kActionCount> touchButtons;  // by Action
        std::vector<HudArea> keptClear;                      // what the board is framed around
        Ref<GameObject> noCoinsNote;
        Ref<HudVisibility> visibility;  // its restart hint is the in-play menu's, set later
        Ref<TextLabel> showMePrompt;
        Ref<GameObject> levelCard;  // the level's name and hint at its start
        Ref<GameObject> eggStrip;   // the egg icons under the timer
        Ref<HudTips> tips;          // the first-time tips
    };

    static Parts Build(Scene& scene, const SceneAssets& assets, const SceneManagers& managers,
                       PlayerController& pc);

  private:
    static void Counters(UiFactory& ui, GameObject& hud, const SceneManagers& managers);
    static void Status(UiFactory& ui, GameObject& hud, GameManager& gm);
    static Ref<TextLabel> ShowMePrompt(UiFactory& ui, GameObject& hud);
    static void PlayGroup(UiFactory& ui, GameObject& group, const SceneAssets& assets,
                          const SceneManagers& managers);
    static void Icons(UiFactory& ui, GameObject& hud, const SceneManagers& managers);
    static void RewardedVideo(UiFactory& ui, GameObject& hud, UiManager& um, Parts& parts);
    static void NoCoinsNote(UiFactory& ui, GameObject& hud, Parts& parts);
    static void CrownButton(UiFactory& ui, GameObject& hud, const SceneManagers& managers,
                            PlayerController& pc, Parts& parts);
    static void TouchControls(UiFactory& ui, GameObject& hud, UiManager& um, Parts& parts);
    static void KeptClear(Parts& parts);
    static void EggBadges(UiFactory& ui, GameObject& hud, const SceneManagers& managers,
                          PlayerController& pc);
    static void LevelCard(UiFactory& ui, GameObject& hud, const SceneManagers& managers,
                          PlayerController& pc, Parts& parts);
    static Ref<HudTips> Tips(Scene& scene, UiFactory& ui, const SceneManagers& managers,
                             PlayerController& pc, const Parts& parts);
};

}  // namespace nw
