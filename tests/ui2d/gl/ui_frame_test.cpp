// The HUD and menus drawn for real, offscreen through SDL's EGL driver: the title menu's
// title shows as text inside its rect, and in play the counters and the timer dial show.
// The frames are written as PNGs next to the test binary for a person to look at. The window's
// way of drawing (frames kept: only what changed is drawn) is checked on the same game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/TextLabel.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/UiRenderer.h"
#include "ui/UiManager.h"
#include "ui2d/UiBoot.h"

namespace nw::test {
namespace {

class UiFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        auto window = SdlWindow::Open(options);
        // scripts/deps.sh installs Mesa, whose offscreen context every machine can have.
        ASSERT_TRUE(window.ok()) << "no GL context here: " << window.error();
        window_ = std::move(window.value());
        auto renderer = SceneRenderer::Create();
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        renderer_ = std::move(renderer.value());
        auto ui = UiRenderer::Create(boot_.packaged());
        ASSERT_TRUE(ui.ok()) << ui.error();
        ui_ = std::move(ui.value());
        renderer_->SetOverlayHook(
            [this](OverlayPainter& painter) { ui_->Draw(boot_.scene(), painter); });
        auto shot = Screenshot::Create(1280, 720);
        ASSERT_TRUE(shot.ok()) << shot.error();
        shot_ = std::make_unique<Screenshot>(std::move(shot.value()));
    }

    // One frame as the window draws it, into the screenshot's framebuffer: true when drawn.
    bool WindowFrame() {
        const Framebuffer& target = shot_->framebuffer();
        return renderer_->Render(boot_.scene(), {target.id(), target.width(), target.height()}, 1);
    }
    // Of `frames` game frames, how many the window draws.
    int DrawnOf(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            boot_.Frames(1);
            drawn += WindowFrame() ? 1 : 0;
        }
        return drawn;
    }

    RgbaImage Capture(const std::string& name) {
        RgbaImage image = shot_->Capture(*renderer_, boot_.scene());
        std::filesystem::create_directories(NESTWARD_TEST_OUTPUT);
        const std::string error =
            Screenshot::WritePng(image, std::string(NESTWARD_TEST_OUTPUT) + "/" + name);
        EXPECT_TRUE(error.empty()) << error;
        return image;
    }

    // Pixels inside the object's window rect that match the test.
    template <class Match>
    int CountIn(const RgbaImage& image, const GameObject& object, Match match) {
        const UiPlacement* placed = ui_->layout().Find(object);
        EXPECT_NE(placed, nullptr) << object.name() << " was not drawn";
        if (!placed) {
            return 0;
        }
        const auto corners = placed->Corners();
        int count = 0;
        for (int y = std::max(0, static_cast<int>(corners[2].y));
             y < std::min(image.height, static_cast<int>(corners[0].y)); ++y) {
            for (int x = std::max(0, static_cast<int>(corners[0].x));
                 x < std::min(image.width, static_cast<int>(corners[2].x)); ++x) {
                count += match(image.at(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    UiBoot boot_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<Screenshot> shot_;
};

bool NearWhite(glm::u8vec4 p) {
    return p.r > 225 && p.g > 220 && p.b > 200;
}

TEST_F(UiFrame, TheTitleMenuShowsItsTitleAsTextInsideItsRect) {
    boot_.Frames(2);
    const RgbaImage image = Capture("title.png");
    const GameObject& title = *boot_.game().menu(UiManager::kTitleMenu).Find("Title");
    const int ink = CountIn(image, title, NearWhite);
    // "Nestward" at 104 units covers a good share of its 800x130 rect, but far from all of it.
    EXPECT_GT(ink, 4000);
    EXPECT_LT(ink, 800 * 130 / 2);
    const GameObject& play = *boot_.game().menu(UiManager::kTitleMenu).Find("StartButton");
    const int dark =
        CountIn(image, play, [](glm::u8vec4 p) { return p.r < 90 && p.g < 90 && p.b < 100; });
    EXPECT_GT(dark, 150) << "the Play caption in dark ink on the light button";
}

TEST_F(UiFrame, InPlayTheCountersAndTheTimerDialShow) {
    for (int tries = 0; tries < 60 && !boot_.game().gm().inGame; ++tries) {
        boot_.game().gm().StartGame();
        boot_.Frames(10);
    }
    ASSERT_TRUE(boot_.game().gm().inGame);
    boot_.Frames(90);  // the egg flash and a second and a half of the try
    const RgbaImage image = Capture("play.png");
    GameManager& gm = boot_.game().gm();
    EXPECT_GT(CountIn(image, gm.coinTMP->gameObject(), NearWhite), 30) << "the coin count";
    EXPECT_GT(CountIn(image, gm.levelTMP->gameObject(), NearWhite), 30) << "the level number";
    const GameObject& timer = boot_.game().um().timerImage->gameObject();
    const int green = CountIn(
        image, timer, [](glm::u8vec4 p) { return p.g > 150 && p.g > p.r + 30 && p.g > p.b + 20; });
    EXPECT_GT(green, 400) << "the timer ring in its start colour";
}

// Behind the title menu the camera turns and the water moves, so the board is drawn again, but
// only kMenuViewRate times a second; a change of the menu is drawn at once, and a frame that
// would look as the one shown is not drawn at all. In play every frame is drawn.
TEST_F(UiFrame, TheWindowDrawsOnlyFramesThatChangeAndTheBoardBehindAMenuAtItsOwnPace) {
    renderer_->SetKeepFrames(true);
    boot_.Frames(2);
    ASSERT_TRUE(WindowFrame()) << "the first frame is always drawn";
    EXPECT_FALSE(WindowFrame()) << "nothing moved since";
    const std::vector<std::uint8_t> shown = shot_->framebuffer().ReadRgba();

    DrawnOf(30);  // the menu settles in
    const int perSecond = DrawnOf(60);
    EXPECT_GE(perSecond, static_cast<int>(SceneRenderer::kMenuViewRate) - 1);
    EXPECT_LE(perSecond, static_cast<int>(SceneRenderer::kMenuViewRate) + 1);
    EXPECT_NE(shot_->framebuffer().ReadRgba(), shown) << "the turning board was drawn again";

    TextLabel& title =
        *boot_.game().menu(UiManager::kTitleMenu).Find("Title")->GetComponent<TextLabel>();
    title.SetText("Nest");
    EXPECT_TRUE(WindowFrame()) << "the menu changed";
    EXPECT_FALSE(WindowFrame());

    for (int tries = 0; tries < 60 && !boot_.game().gm().inGame; ++tries) {
        boot_.game().gm().StartGame();
        boot_.Frames(10);
    }
    ASSERT_TRUE(boot_.game().gm().inGame);
    boot_.Frames(90);
    EXPECT_EQ(DrawnOf(30), 30) << "in play the water and the bird move every frame";
    // Drawn as a screenshot draws it: the kept frames look the same.
    const std::vector<std::uint8_t> kept = shot_->framebuffer().ReadRgba();
    renderer_->SetKeepFrames(false);
    EXPECT_EQ(Capture("play_window.png").pixels, kept);
}

}  // namespace
}  // namespace nw::test
