/*
 * Assembles the pond screen: a canvas of its own, a hidden group under it, and the pictures,
 * labels and skip button inside that group. AdVideoScreen sits on the group, so switching that one
 * object shows or hides everything. It is handed references to the parts it moves or writes to;
 * the water, lily pads and title stay as placed here.
 */
#include "scene/VideoScreenBuilder.h"

#include <string>

#include "platform/core/Button.h"
#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/Scene.h"
#include "platform/core/TextLabel.h"
#include "platform/core/UiRect.h"
#include "scene/NodeMaker.h"
#include "scene/SceneAssets.h"
#include "scene/SceneColors.h"
#include "scene/UiFactory.h"
#include "ui/AdVideoScreen.h"

namespace nw {

namespace {
// Above the HUD and the menus.
constexpr int kVideoSortOrder = 100;
}  // namespace

Ref<AdVideoScreen> VideoScreenBuilder::Build(Scene& scene, const SceneAssets& assets) {
    NodeMaker make(scene, assets.palette());
    UiFactory ui(make, assets.sprites());
    GameObject& canvasObject = scene.CreateObject("VideoCanvas");
    canvasObject.AddComponent<Canvas>().sortOrder = kVideoSortOrder;
    GameObject& screen = ui.Group(canvasObject, "VideoScreen");
    screen.SetActive(false);

    // The pond, edge to edge.
    ui.Picture(screen, "Water", "panel", colors::Rgb(40, 110, 150), {0.0f, 0.0f},
               {4000.0f, 4000.0f});
    auto& video = screen.AddComponent<AdVideoScreen>();
    // Centres come out at x = -260, 0, 260 and y = 0, 60, 0. Animate shifts ring i by 0.8 s of a
    // 2.4 s cycle, which spreads three rings evenly.
    for (int i = 0; i < 3; ++i) {
        Image& ring = ui.Picture(
            screen, "Ring" + std::to_string(i), "ripple_ring", colors::kIcon,
            {-260.0f + 260.0f * static_cast<float>(i), 60.0f * static_cast<float>(i % 2)},
            {160.0f, 160.0f});
        video.rings.emplace_back(ring.gameObject());
    }
    for (int i = 0; i < 3; ++i) {
        ui.Picture(
            screen, "Pad" + std::to_string(i), "lily_decoration", colors::kIcon,
            {-420.0f + 400.0f * static_cast<float>(i), 180.0f - 120.0f * static_cast<float>(i)},
            {110.0f, 110.0f});
    }
    const Color fishColours[] = {colors::Rgb(255, 140, 40), colors::Rgb(250, 230, 210),
                                 colors::Rgb(230, 80, 60)};
    // The position given here does not last: Animate puts each fish on an ellipse by its index,
    // with radius 170, 230 and 290.
    for (int i = 0; i < 3; ++i) {
        Image& fish = ui.Picture(screen, "Fish" + std::to_string(i), "fish", fishColours[i],
                                 {0.0f, 0.0f}, {90.0f, 60.0f});
        video.fish.emplace_back(fish.gameObject());
    }
    video.duckling =
        ui.Picture(screen, "Duckling", "duckling", colors::kIcon, {0.0f, -200.0f}, {100.0f, 100.0f})
            .gameObject();

    ui.Label(screen, "Title", "Pond Life", {0.0f, 290.0f}, {600.0f, 70.0f}, 56.0f);
    video.countdownLabel =
        ui.Label(screen, "Countdown", "", {0.0f, -300.0f}, {600.0f, 50.0f}, 34.0f);
    Button& skip =
        ui.CaptionedButton(screen, "SkipButton", "Skip", {520.0f, -300.0f}, {160.0f, 56.0f});
    // Must be set by the time Awake runs, which adds the click listener. onSkip is read at each
    // click, so it can be wired after Build.
    video.skipButton = skip;
    return video;
}

}  // namespace nw
