/*
 * Draws small scenes offscreen through the suite's shared renderer and checks the pixels that come
 * back. BoardScene sets up the camera, tiles and materials, Capture renders one frame at a chosen
 * quality, and PixelOf tells a test which pixel a world point should land on. The colour helpers
 * judge pixels with some tolerance, since shading changes the exact values. Renderer state such as
 * the overlay hook, the statistics and the uploaded instances outlives a single capture, and some
 * tests depend on that. The later tests cover shader errors, PNG writing, capture sizes and window
 * opening.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <glm/vec4.hpp>

#include "GlTestContext.h"
#include "platform/core/BlobShadow.h"
#include "platform/core/Camera.h"
#include "platform/core/Material.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/sdl/GlTexture.h"
#include "platform/sdl/Screenshot.h"

namespace nw {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
// World units from one tile to the next; 2.5 of them, 40 units, is the middle of the 5x5 board.
constexpr float kSpacing = 16.0f;

// Must equal the background the renderer clears to, as IsClear compares against this copy. Change
// the two together.
const Color kClear{0.47f, 0.66f, 0.71f, 1.0f};

// The folder comes from a macro set by the build and is created on demand; a folder that already
// exists is no error.
std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(NESTWARD_TEST_OUTPUT);
    return std::string(NESTWARD_TEST_OUTPUT) + "/" + name;
}

// A board seen as the game sees it: a rig over the board's middle, pitched -45 and turned to
// 315, with the camera on the rig's +z axis turned round to look back at it.
class BoardScene {
  public:
    BoardScene() {
        GameObject& rig = scene.CreateObject("CamHandle");
        rig.SetLocalPosition({2.5f * kSpacing, 0.0f, 2.5f * kSpacing});
        rig.SetLocalEulerAngles({-45.0f, 315.0f, 0.0f});
        GameObject& view = scene.CreateObject("MainCamera", &rig);
        view.SetLocalPosition({0.0f, 0.0f, 300.0f});
        view.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        camera = &view.AddComponent<Camera>();
        camera->SetMain(true);
        // Half the view's height: 90 units fill 180 pixels, so one unit across the view is two
        // pixels, and the 16:9 image shows 160 units in width.
        camera->SetOrthographicSize(45.0f);
    }

    GameObject& Mesh(const std::string& name, const std::string& mesh,
                     const std::shared_ptr<Material>& material, glm::vec3 position,
                     glm::vec3 size) {
        GameObject& object = scene.CreateObject(name);
        object.SetLocalPosition(position);
        object.SetLocalScale(size);
        object.AddComponent<MeshRenderer>(mesh, material);
        return object;
    }

    // A 5x5 grid of tiles, their tops at y = 0.
    void Tiles() {
        for (int x = 0; x < 5; ++x) {
            for (int z = 0; z < 5; ++z) {
                const auto& material = (x + z) % 2 == 0 ? sand : rock;
                // The cubes are 15 wide on a 16 spacing, so tile 0 covers 0 to 15 and tile 1
                // starts at 16, leaving a one-unit gap. A centre at -1.5 with a height of 3 puts
                // the top at 0.
                Mesh("tile", "cube", material, {x * kSpacing + 7.5f, -1.5f, z * kSpacing + 7.5f},
                     {15.0f, 3.0f, 15.0f});
            }
        }
    }

    // Where a world point lands in an image of the test size, top-left origin.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        // Uses the renderer's own matrix, so the tests follow the camera rules the drawing uses.
        // The aspect ratio is that of the default capture size; an image of another size needs its
        // own sum.
        const glm::vec4 clip = SceneRenderer::ViewProjection(*camera, float(kWidth) / kHeight) *
                               glm::vec4(world, 1.0f);
        // Clip coordinates run from -1 to 1: x = 0 lands at 160 and x = 0.5 at 240.
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * kWidth;
        // Clip y points up while image rows count down, hence the subtraction: y = 0.5 lands on
        // row 45, in the upper half.
        const float y = (0.5f - clip.y / clip.w * 0.5f) * kHeight;
        return {static_cast<int>(x), static_cast<int>(y)};
    }

    Scene scene{Services{}};
    // Points at the component inside the scene and is set by the constructor; it is valid as long
    // as the scene keeps that object.
    Camera* camera = nullptr;
    std::shared_ptr<Material> sand = std::make_shared<Material>("sand", Color{0.89f, 0.81f, 0.59f});
    std::shared_ptr<Material> rock = std::make_shared<Material>("rock", Color{0.54f, 0.53f, 0.49f});
    std::shared_ptr<Material> red = std::make_shared<Material>("red", Color{0.9f, 0.1f, 0.1f});
    std::shared_ptr<Material> water =
        std::make_shared<Material>("water", Color{0.3f, 0.55f, 0.8f, 0.7f}, MaterialKind::Water);
};

bool IsClear(glm::u8vec4 pixel) {
    const Color32 clear = kClear.ToColor32();
    // Two steps of slack per channel absorb rounding. Alpha is not compared.
    return std::abs(pixel.r - clear.r) <= 2 && std::abs(pixel.g - clear.g) <= 2 &&
           std::abs(pixel.b - clear.b) <= 2;
}

bool IsRed(glm::u8vec4 pixel) {
    // Tests the ratio as well as the level, so a shaded side still counts. The red material's 0.9
    // against 0.1 is nine to one, well above the three asked for, while the sand and rock colours
    // are far below it.
    return pixel.r > 90 && pixel.r > 3 * pixel.g && pixel.r > 3 * pixel.b;
}

// Counts pixels whose red, green and blue differences add up to more than the tolerance, so 0
// counts the slightest change. Loops over a's size, so b must be at least as large.
int DifferingPixels(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // Widened to int first: the channels are unsigned bytes and a negative difference
            // would wrap.
            const glm::ivec4 d = glm::ivec4(a.at(x, y)) - glm::ivec4(b.at(x, y));
            if (std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > tolerance) {
                ++differing;
            }
        }
    }
    return differing;
}

float Brightness(glm::u8vec4 pixel) {
    return float(pixel.r) + float(pixel.g) + float(pixel.b);
}

class SceneRendererTest : public GlTest {
  protected:
    // Makes a new Screenshot for each call but draws with the suite's one renderer. That is what
    // lets a test see what the renderer kept from the frame before.
    RgbaImage Capture(const Scene& scene, int quality, int width = kWidth, int height = kHeight) {
        auto shot = Screenshot::Create(width, height);
        EXPECT_TRUE(shot) << shot.error();
        return shot->Capture(renderer(), scene, quality);
    }
};

TEST_F(SceneRendererTest, DrawsTheBoardAndAnObjectWhereTheCameraPutsIt) {
    BoardScene board;
    board.Tiles();
    // The centre of tile (2, 2), with the eight-unit cube raised by 4 so that it stands on the
    // tile's top.
    const glm::vec3 cubeAt{2 * kSpacing + 7.5f, 4.0f, 2 * kSpacing + 7.5f};
    board.Mesh("marker", "cube", board.red, cubeAt, {8.0f, 8.0f, 8.0f});
    board.scene.FinishLoading();

    const RgbaImage image = Capture(board.scene, 1);
    ASSERT_EQ(Screenshot::WritePng(image, OutputPath("board_q1.png")), "");
    EXPECT_TRUE(renderer().stats().hadCamera);
    // The 25 tiles and the marker.
    EXPECT_EQ(renderer().stats().meshes, 26);

    const glm::ivec2 marker = board.PixelOf(cubeAt);
    // Must hold before the pixel is read; a point outside the image would index past its rows or
    // columns.
    ASSERT_TRUE(marker.x > 0 && marker.x < kWidth && marker.y > 0 && marker.y < kHeight);
    EXPECT_TRUE(IsRed(image.at(marker.x, marker.y)));
    // A tile corner away from the marker shows a tile, and the image's corner the background.
    const glm::ivec2 tile = board.PixelOf({0.5f * kSpacing, 0.0f, 0.5f * kSpacing});
    EXPECT_FALSE(IsClear(image.at(tile.x, tile.y)));
    EXPECT_FALSE(IsRed(image.at(tile.x, tile.y)));
    EXPECT_TRUE(IsClear(image.at(1, 1)));
}

// The view is left-handed: the camera looks along its +z, its +x is right and +y up on screen.
TEST_F(SceneRendererTest, CameraLooksAlongPlusZWithPlusXToTheRight) {
    Scene scene{Services{}};
    GameObject& view = scene.CreateObject("camera");
    view.SetLocalPosition({0.0f, 0.0f, -100.0f});
    auto& camera = view.AddComponent<Camera>();
    camera.SetMain(true);
    camera.SetOrthographicSize(10.0f);
    auto red = std::make_shared<Material>("red", Color{0.9f, 0.1f, 0.1f});
    GameObject& right = scene.CreateObject("right");
    right.SetLocalPosition({8.0f, 5.0f, 0.0f});
    right.SetLocalScale(glm::vec3(3.0f));
    right.AddComponent<MeshRenderer>("cube", red);
    scene.FinishLoading();

    // A square image makes the half-width equal to the half-height of 10, which the pixel sums
    // below rely on.
    const RgbaImage image = Capture(scene, 1, 200, 200);
    // x = 8 of a half-width of 10 is 90% to the right; y = 5 of 10 is a quarter from the top.
    EXPECT_TRUE(IsRed(image.at(180, 50)));
    // Column 20 and row 150 are the mirror images of the cube's place, so a view flipped sideways
    // or upside down fails here.
    EXPECT_FALSE(IsRed(image.at(20, 50)));
    EXPECT_FALSE(IsRed(image.at(180, 150)));

    // Turned round to look along -z it sees nothing in front: the cube is behind it.
    view.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    const RgbaImage behind = Capture(scene, 1, 200, 200);
    // Column 180 is where the cube was before the turn, and column 20 is where it would show now
    // if things behind the camera were drawn.
    for (const glm::ivec2 at : {glm::ivec2(180, 50), glm::ivec2(20, 50)}) {
        EXPECT_TRUE(IsClear(behind.at(at.x, at.y)));
    }
}

// Flat primitives have one side, facing up; from above each must show (culling follows the
// view's mirror), and mirrored nodes must still show their outside.
TEST_F(SceneRendererTest, FlatAndMirroredPrimitivesShowTheirFrontsFromAbove) {
    for (const std::string mesh : {"plane", "disc", "ring", "cube", "cylinder", "cone", "sphere"}) {
        // A negative x scale reverses the winding of each triangle on screen, so culling has to be
        // reversed for such an object or its front would vanish.
        for (const float mirror : {1.0f, -1.0f}) {
            SCOPED_TRACE(mesh + (mirror < 0.0f ? " mirrored" : ""));
            BoardScene board;
            GameObject& object =
                board.Mesh("shape", mesh, board.red, {2.5f * kSpacing, 0.5f, 2.5f * kSpacing},
                           {20.0f * mirror, 1.0f, 20.0f});
            (void)object;
            board.scene.FinishLoading();
            const RgbaImage image = Capture(board.scene, 1);
            // The ring's middle is open: look on its band.
            const glm::vec3 probe = mesh == "ring"
                                        ? glm::vec3(2.5f * kSpacing + 9.0f, 0.5f, 2.5f * kSpacing)
                                        : glm::vec3(2.5f * kSpacing, 0.5f, 2.5f * kSpacing);
            const glm::ivec2 at = board.PixelOf(probe);
            EXPECT_TRUE(IsRed(image.at(at.x, at.y)));
        }
    }
}

// The plane lies half a unit above the tile tops, so the blend has a tile behind it. Green tells
// the two apart: the glass alone has 0.1 of 255, about 26, so a value over 40 needs light from the
// tile.
TEST_F(SceneRendererTest, TranslucentMaterialsBlendOverWhatIsBehind) {
    BoardScene board;
    board.Tiles();
    auto glass = std::make_shared<Material>("glass", Color{0.9f, 0.1f, 0.1f, 0.5f});
    const glm::vec3 at{2.5f * kSpacing, 0.5f, 2.5f * kSpacing};
    board.Mesh("glass", "plane", glass, at, {10.0f, 1.0f, 10.0f});
    board.scene.FinishLoading();
    const RgbaImage image = Capture(board.scene, 1);
    const glm::ivec2 p = board.PixelOf(at);
    const glm::u8vec4 pixel = image.at(p.x, p.y);
    EXPECT_GT(pixel.r, pixel.b + 40) << "the glass tints the tile red";
    EXPECT_GT(pixel.g, 40) << "the tile shows through";
    EXPECT_EQ(pixel.a, 255) << "frames stay opaque";
}

TEST_F(SceneRendererTest, QualityLevelsLookDifferent) {
    BoardScene board;
    board.Tiles();
    GameObject& bird = board.Mesh("bird", "sphere", board.red,
                                  {2.5f * kSpacing, 8.0f, 2.5f * kSpacing}, glm::vec3(6.0f));
    bird.AddComponent<BlobShadow>(6.0f);
    board.Mesh("pond", "plane", board.water, {4.5f * kSpacing, 0.2f, 0.5f * kSpacing},
               {16.0f, 1.0f, 16.0f});
    // Pins the water's clock, so the three captures differ by quality and not by the moment they
    // were taken.
    board.scene.time().unscaledTime = 2.0;
    board.scene.FinishLoading();

    const RgbaImage fast = Capture(board.scene, 0);
    const RgbaImage balanced = Capture(board.scene, 1);
    const RgbaImage fancy = Capture(board.scene, 2);
    ASSERT_EQ(Screenshot::WritePng(fast, OutputPath("quality0.png")), "");
    ASSERT_EQ(Screenshot::WritePng(balanced, OutputPath("quality1.png")), "");
    ASSERT_EQ(Screenshot::WritePng(fancy, OutputPath("quality2.png")), "");
    const int pixels = kWidth * kHeight;
    // At 57600 pixels the three limits are 576, 288 and 144. The last pair is compared with a
    // tolerance of 6 instead of 12, since its differences may be fainter.
    EXPECT_GT(DifferingPixels(fast, fancy, 12), pixels / 100);
    EXPECT_GT(DifferingPixels(fast, balanced, 12), pixels / 200);
    EXPECT_GT(DifferingPixels(balanced, fancy, 6), pixels / 400);

    // The shadow darkens the ground beside the bird at quality 1, not at quality 0.
    const glm::ivec2 ground = board.PixelOf({2.5f * kSpacing + 5.0f, 0.0f, 2.5f * kSpacing});
    EXPECT_LT(Brightness(balanced.at(ground.x, ground.y)),
              Brightness(fast.at(ground.x, ground.y)) - 20.0f);
}

TEST_F(SceneRendererTest, WaterMovesWithRealTimeExceptAtQualityZero) {
    BoardScene board;
    for (int x = 0; x < 5; ++x) {
        for (int z = 0; z < 5; ++z) {
            // These planes are as wide as the spacing, so the water has no gaps and covers 0 to 80
            // both ways.
            board.Mesh("water", "plane", board.water, {x * kSpacing + 8, 0.0f, z * kSpacing + 8},
                       {16.0f, 1.0f, 16.0f});
        }
    }
    board.scene.FinishLoading();
    // Sets the clock and captures in one call. The two calls inside one DifferingPixels may run in
    // either order, which does no harm because each sets its own time and the count is symmetric.
    auto frameAt = [&](double seconds, int quality) {
        board.scene.time().unscaledTime = seconds;
        board.scene.time().time = 0.0;  // game time stands still: only real time may move water
        return Capture(board.scene, quality);
    };
    EXPECT_GT(DifferingPixels(frameAt(1.0, 1), frameAt(2.5, 1), 6), kWidth * kHeight / 50);
    // Tolerance 0 and an expected count of 0: at quality 0 the two frames must have the same
    // colours in each pixel.
    EXPECT_EQ(DifferingPixels(frameAt(1.0, 0), frameAt(2.5, 0), 0), 0);
}

// The instances go to the GPU only when they differ from the last frame's.
TEST_F(SceneRendererTest, ABoardAtRestIsNotUploadedAgainButAMoveIs) {
    BoardScene board;
    board.Tiles();
    const glm::vec3 first{1.5f * kSpacing, 4.0f, 1.5f * kSpacing};
    const glm::vec3 second{3.5f * kSpacing, 4.0f, 3.5f * kSpacing};
    GameObject& marker = board.Mesh("marker", "cube", board.red, first, glm::vec3(8.0f));
    board.scene.FinishLoading();
    // The first capture sends the instances to the GPU and its image is not needed; the second is
    // the one that must find nothing changed.
    Capture(board.scene, 1);
    const RgbaImage still = Capture(board.scene, 1);
    EXPECT_EQ(renderer().stats().uploads, 0);
    // The marker must still be drawn from what was uploaded earlier; skipping the upload must not
    // skip the drawing.
    EXPECT_TRUE(IsRed(still.at(board.PixelOf(first).x, board.PixelOf(first).y)));

    marker.SetLocalPosition(second);
    const RgbaImage moved = Capture(board.scene, 1);
    // The statistics cover the latest frame, so this is the one upload caused by the move. The old
    // place must be empty too, which shows that the stale instance is gone.
    EXPECT_EQ(renderer().stats().uploads, 1);
    EXPECT_FALSE(IsRed(moved.at(board.PixelOf(first).x, board.PixelOf(first).y)));
    EXPECT_TRUE(IsRed(moved.at(board.PixelOf(second).x, board.PixelOf(second).y)));
}

TEST_F(SceneRendererTest, WithoutACameraOnlyTheBackgroundAndOverlayShow) {
    Scene scene{Services{}};
    scene.FinishLoading();
    glm::ivec2 handed{0, 0};
    // The hook refers to locals of this test and stays on the shared renderer afterwards. The
    // fixture's SetUp replaces it with an empty one before the next test draws; keep that reset.
    renderer().SetOverlayHook([&](OverlayPainter& painter) {
        handed = {painter.width(), painter.height()};
        // Corner first, then size: the rectangle covers columns 10 to 39 and rows 20 to 59. The
        // checks below read its last pixel, (39, 59), and points just outside at column 41 and row
        // 61.
        painter.FillRect({10.0f, 20.0f}, {30.0f, 40.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f});
    });
    const RgbaImage image = Capture(scene, 0);
    EXPECT_FALSE(renderer().stats().hadCamera);
    EXPECT_EQ(handed, glm::ivec2(kWidth, kHeight));
    EXPECT_TRUE(IsClear(image.at(5, 5)));
    EXPECT_EQ(image.at(15, 25), glm::u8vec4(0, 255, 0, 255)) << "top-left origin, y down";
    EXPECT_EQ(image.at(39, 59), glm::u8vec4(0, 255, 0, 255));
    EXPECT_TRUE(IsClear(image.at(41, 25)));
    EXPECT_TRUE(IsClear(image.at(15, 61)));
}

TEST_F(SceneRendererTest, OverlayDrawsTexturesAndCoverageOverTheView) {
    BoardScene board;
    board.Tiles();
    board.scene.FinishLoading();
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
    auto image = GlTexture::FromRgba(2, 1, rgba, GlTexture::Filter::Pixelated);
    ASSERT_TRUE(image) << image.error();
    const std::uint8_t coverage[] = {0, 255};
    auto glyph = GlTexture::FromCoverage(2, 1, coverage, GlTexture::Filter::Pixelated);
    ASSERT_TRUE(glyph) << glyph.error();
    renderer().SetOverlayHook([&](OverlayPainter& painter) {
        // Two texels stretched over 100 pixels without smoothing give red in columns 0 to 49 and
        // blue in 50 to 99. Both textures are used through references, so they have to live until
        // Capture returns.
        painter.DrawImage(*image, {0.0f, 0.0f}, {100.0f, 50.0f});
        // A coverage texture holds one byte per texel, and the colour comes from the tint: 0
        // leaves the view alone and 255 gives full yellow.
        painter.DrawImage(*glyph, {0.0f, 100.0f}, {100.0f, 50.0f}, {0, 0}, {1, 1},
                          Color{1.0f, 1.0f, 0.0f, 1.0f});
    });
    const RgbaImage shot = Capture(board.scene, 0);  // quality 0: the overlay stays full size
    EXPECT_EQ(shot.at(10, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(shot.at(90, 10), glm::u8vec4(0, 0, 255, 255));
    EXPECT_TRUE(IsClear(shot.at(10, 120))) << "no coverage, nothing drawn";
    EXPECT_EQ(shot.at(90, 120), glm::u8vec4(255, 255, 0, 255));
}

TEST_F(SceneRendererTest, ShadersCompileAsGlslEs300Too) {
    // Builds a second renderer next to the shared one in the same context; nothing is drawn with
    // it.
    auto es = SceneRenderer::Create(ShaderDialect::GlslEs300);
    ASSERT_TRUE(es) << es.error();
}

TEST_F(SceneRendererTest, ShaderErrorsComeBackWithTheDriversLog) {
    // The fragment source is valid, so the failure has to come from the vertex stage. The message
    // must give the program's name, the stage and the identifier that the driver rejected.
    auto broken = ShaderProgram::Build("broken", "void main() { gl_Position = nonsense; }\n",
                                       "void main() {}\n", ShaderDialect::Glsl330Core);
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("shader 'broken'"), std::string::npos) << broken.error();
    EXPECT_NE(broken.error().find("vertex"), std::string::npos) << broken.error();
    EXPECT_NE(broken.error().find("nonsense"), std::string::npos) << broken.error();
}

TEST_F(SceneRendererTest, PngsAreWholeFilesOrNone) {
    // Two by two pixels of four bytes each make the 16 bytes.
    const RgbaImage image{2, 2, std::vector<std::uint8_t>(16, 200)};
    const std::string path = OutputPath("tiny.png");
    ASSERT_EQ(Screenshot::WritePng(image, path), "");
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a byte outside ASCII followed by these three letters, hence the
    // offset of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // A leftover temporary file would mean that the finished image was not moved into place.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    const std::string error = Screenshot::WritePng(image, "/nonexistent-folder/shot.png");
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    // A 4x4 image needs 64 bytes and gets 16, so the writer must refuse it with a message.
    const RgbaImage mismatched{4, 4, std::vector<std::uint8_t>(16, 0)};
    EXPECT_NE(Screenshot::WritePng(mismatched, path), "");
}

TEST_F(SceneRendererTest, ImpossibleCaptureSizesFailWithAMessage) {
    // One size each for zero, negative and far too large; 1 << 20 is 1048576 pixels across.
    for (const glm::ivec2 size :
         {glm::ivec2(0, 100), glm::ivec2(100, -1), glm::ivec2(1 << 20, 4)}) {
        auto shot = Screenshot::Create(size.x, size.y);
        ASSERT_FALSE(shot);
        EXPECT_NE(shot.error().find("out of range"), std::string::npos) << shot.error();
    }
}

// A plain test without the GL fixture, since opening a window is itself what is being tried. The
// failing cases come first, so that the last one shows SDL still works after them.
TEST(SdlWindowTest, FailsWithAMessageWhenNoDriverOrSizeWorks) {
    WindowOptions bogus;
    bogus.hidden = true;
    bogus.videoDriver = "no-such-driver";
    auto failed = SdlWindow::Open(bogus);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().find("no display"), std::string::npos) << failed.error();

    WindowOptions huge;
    huge.hidden = true;
    huge.width = 1 << 20;
    auto tooBig = SdlWindow::Open(huge);
    ASSERT_FALSE(tooBig);
    EXPECT_NE(tooBig.error().find("out of range"), std::string::npos) << tooBig.error();

    // The failures leave SDL usable: the next window opens.
    WindowOptions fine;
    // No size is set here, so the 1280x720 checked below is the default.
    fine.hidden = true;
    auto opened = SdlWindow::Open(fine);
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ((*opened)->drawableSize(), glm::ivec2(1280, 720));
}

}  // namespace
}  // namespace nw
