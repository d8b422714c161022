#pragma once
// Draws the HUD and the menus: every shown object under the scene's canvases, laid out for the
// window (UiLayout), in the overlay after the 3D view. Images show their sprites (painted in
// code, SpriteArt) tinted by their colour and their button's state, filled horizontally or
// radially; sliders and toggles show their value; text labels are set in the packaged
// DejaVu fonts, rasterized at the size they take on screen so they stay crisp at any window
// size; the focused control of an open menu wears a bright outline.
//
//   auto ui = UiRenderer::Create(packagedFiles);   // fails, naming the font, when one is missing
//   renderer.SetOverlayHook([&](OverlayPainter& p) { (*ui)->Draw(scene, p); });
//
// Needs a current GL context when drawing; creating it reads the fonts only.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Result.h"
#include "platform/core/UiLayout.h"
#include "platform/sdl/FontFace.h"
#include "platform/sdl/GlTexture.h"
#include "platform/sdl/GlyphAtlas.h"

namespace nw {

struct Color;
struct Color32;
class GameObject;
class Image;
class OverlayPainter;
class PackagedFiles;
class Scene;
class TextLabel;
class UiInput;

class UiRenderer {
  public:
    static constexpr const char* kRegularFont = "DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";

    static Result<std::unique_ptr<UiRenderer>, std::string> Create(const PackagedFiles& packaged);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Controls a pointer holds down look pressed.
    void SetInput(const UiInput* input) { input_ = input; }
    void Draw(const Scene& scene, OverlayPainter& painter);
    // The layout of the last frame drawn.
    const UiLayout& layout() const { return layout_; }

  private:
    struct AtlasSlot {
        std::unique_ptr<GlyphAtlas> atlas;
        long long lastUsed = 0;
    };

    UiRenderer(FontFace regular, FontFace bold)
        : regular_(std::move(regular)), bold_(std::move(bold)) {}

    const GlTexture* Sprite(const std::string& name);
    GlyphAtlas& Atlas(bool bold, int pixelSize);
    void DrawPlacement(const UiPlacement& placed, bool focusShown, const GameObject* selected);
    void DrawImage(const UiPlacement& placed, const Image& image);
    void DrawSlider(const UiPlacement& placed);
    void DrawToggle(const UiPlacement& placed);
    void DrawText(const UiPlacement& placed, const TextLabel& label);
    void DrawString(const UiPlacement& placed, const std::string& text, float fontSize, bool bold,
                    const Color& colour, int align, glm::vec2 boxMin, glm::vec2 boxMax, bool wrap);
    void DrawSprite(const std::string& name, const UiPlacement& placed, glm::vec2 min,
                    glm::vec2 max, const Color& colour);
    void DrawLocalQuad(std::uint32_t texture, const UiPlacement& placed, glm::vec2 min,
                       glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& colour);
    void DrawRadial(std::uint32_t texture, const UiPlacement& placed, float fill, bool clockwise,
                    const Color& colour);
    Color ControlTint(const GameObject& object) const;
    void ForgetUnusedAtlases();

    FontFace regular_;
    FontFace bold_;
    const UiInput* input_ = nullptr;
    OverlayPainter* painter_ = nullptr;
    UiLayout layout_;
    std::map<std::string, GlTexture, std::less<>> sprites_;
    std::map<std::pair<bool, int>, AtlasSlot> atlases_;
    long long frame_ = 0;
};

}  // namespace nw
