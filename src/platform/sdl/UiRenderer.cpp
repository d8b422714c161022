/*
 * Draws a scene's UI as textured quads, one placement after another in the order the layout gives.
 * Draw builds the layout, settles whether a focus ring may show, and sends each placement through
 * the slider, toggle or image path, then its label. Shapes are worked out in the placement's local
 * units, y upwards, and become window points just before they reach the painter. Textures are made
 * on first use and kept: sprites by name, glyph atlases by weight and pixel size until they go
 * unused. The helpers draw through painter_, which Draw sets and clears, so they must run inside
 * it.
 */
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/Button.h"
#include "platform/core/Color.h"
#include "platform/core/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/PackagedFiles.h"
#include "platform/core/Scene.h"
#include "platform/core/Slider.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"
#include "platform/core/UiFocusScope.h"
#include "platform/core/UiInput.h"
#include "platform/sdl/OverlayPainter.h"
#include "platform/sdl/SpriteArt.h"
#include "platform/sdl/TextLayout.h"

namespace nw {

namespace {

constexpr Color kFocus{1.0f, 0.86f, 0.3f, 1.0f};
// A slider's knob, in slider heights from its centre to its edge.
constexpr float kKnobRadius = 1.1f;
constexpr Color kSliderFill{1.0f, 0.77f, 0.24f, 1.0f};
constexpr Color kToggleOn{0.38f, 0.78f, 0.45f, 1.0f};
constexpr Color kToggleOff{0.55f, 0.58f, 0.62f, 1.0f};
constexpr Color kValueText{0.16f, 0.19f, 0.22f, 1.0f};
// Counted in calls to Draw, not in time.
constexpr int kAtlasKeepFrames = 120;

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A disabled component counts as absent, so an object with a disabled Toggle and an enabled Image
// is drawn as an image.
template <class T>
const T* Enabled(const GameObject& object) {
    const T* found = object.GetComponent<T>();
    return found && found->enabled() ? found : nullptr;
}

Result<FontFace, std::string> LoadFont(const PackagedFiles& packaged, const char* name) {
    auto bytes = packaged.Read(name);
    if (!bytes) {
        return Fail("cannot read the font " + std::string(name) + " from " + packaged.Location() +
                    ": " + bytes.error());
    }
    auto face = FontFace::FromBytes(std::move(bytes.value()), name);
    if (!face) {
        return Fail("the font in " + packaged.Location() + " is unusable: " + face.error());
    }
    return std::move(face.value());
}

// The weights add up to 1, so white gives 1 and black 0; DrawString uses it to tell light text
// from dark.
float Luma(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

// Both fonts must load; the first failure is returned and no renderer is made, so a finished one
// has both faces.
Result<std::unique_ptr<UiRenderer>, std::string> UiRenderer::Create(const PackagedFiles& packaged) {
    auto regular = LoadFont(packaged, kRegularFont);
    if (!regular) {
        return Fail(regular.error());
    }
    auto bold = LoadFont(packaged, kBoldFont);
    if (!bold) {
        return Fail(bold.error());
    }
    return std::unique_ptr<UiRenderer>(
        new UiRenderer(std::move(regular.value()), std::move(bold.value())));
}

// Paints and uploads on the first request for a name. A failed upload is not stored, so the next
// request tries again; callers take null as nothing to draw.
const GlTexture* UiRenderer::Sprite(const std::string& name) {
    if (const auto found = sprites_.find(name); found != sprites_.end()) {
        return &found->second;
    }
    const RgbaImage art = SpriteArt::Paint(name);
    auto made = GlTexture::FromRgba(art.width, art.height, art.pixels.data());
    if (!made) {
        return nullptr;
    }
    return &sprites_.emplace(name, std::move(made.value())).first->second;
}

// Every request stamps the slot with the current frame, which keeps ForgetUnusedAtlases from
// dropping it. The regular and bold faces of one size have separate slots.
GlyphAtlas& UiRenderer::Atlas(bool bold, int pixelSize) {
    AtlasSlot& slot = atlases_[{bold, pixelSize}];
    if (!slot.atlas) {
        slot.atlas =
            std::make_unique<GlyphAtlas>(bold ? bold_ : regular_, static_cast<float>(pixelSize));
    }
    slot.lastUsed = frame_;
    return *slot.atlas;
}

// A window resized step by step leaves atlases of sizes no longer drawn; they go.
void UiRenderer::ForgetUnusedAtlases() {
    for (auto it = atlases_.begin(); it != atlases_.end();) {
        // An atlas last used in frame 10 is still there after frame 130 and goes in frame 131.
        // erase returns the next iterator, so the loop header must not advance it as well.
        it = frame_ - it->second.lastUsed > kAtlasKeepFrames ? atlases_.erase(it) : std::next(it);
    }
}

void UiRenderer::Draw(const Scene& scene, OverlayPainter& painter) {
    // Advanced before anything is drawn, so atlases used in this call have age 0 when the unused
    // ones are dropped.
    ++frame_;
    painter_ = &painter;
    layout_.Build(scene, painter.width(), painter.height());
    // Needs a pass of its own: the focus scope may come later in the list than the selected
    // object, whose ring depends on it.
    bool focusShown = false;
    for (const UiPlacement& placed : layout_.placements()) {
        focusShown = focusShown || Enabled<UiFocusScope>(*placed.object);
    }
    if (focusShown) {
        painter.MarkMenuOverView();
    }
    const GameObject* selected = nullptr;
    if (const auto* events = scene.FindComponent<EventSystem>();
        events && events->currentSelected()) {
        selected = events->currentSelected().get();
    }
    for (const UiPlacement& placed : layout_.placements()) {
        DrawPlacement(placed, focusShown, selected);
    }
    // The flush comes before atlases are dropped, and the dropping comes last, once all text of
    // this frame has stamped its slot.
    painter.Flush();
    painter_ = nullptr;
    ForgetUnusedAtlases();
}

// One control is drawn per object: a Slider wins over a Toggle, and a Toggle over an Image. The
// label is separate and goes on top of any of them.
void UiRenderer::DrawPlacement(const UiPlacement& placed, bool focusShown,
                               const GameObject* selected) {
    const GameObject& object = *placed.object;
    const bool focused = focusShown && selected == &object;
    const glm::vec2 grow(8.0f);
    if (Enabled<Slider>(object)) {
        // The ring goes round the knob too, and under it, so the value on the knob stays clear.
        if (focused) {
            const float height = placed.rectMax.y - placed.rectMin.y;
            // How far the knob can stick out of the slider's rect. At height 20 its radius is 22:
            // at either end it reaches 22 past the rect sideways, but only 12 above and below, as
            // 10 of it lies inside.
            const glm::vec2 knob(height * kKnobRadius, height * (kKnobRadius - 0.5f));
            DrawSprite("outline", placed, placed.rectMin - grow - knob,
                       placed.rectMax + grow + knob, kFocus);
        }
        DrawSlider(placed);
    } else {
        if (Enabled<Toggle>(object)) {
            DrawToggle(placed);
        } else if (const auto* image = Enabled<Image>(object)) {
            DrawImage(placed, *image);
        }
        if (focused) {
            DrawSprite("outline", placed, placed.rectMin - grow, placed.rectMax + grow, kFocus);
        }
    }
    if (const auto* label = Enabled<TextLabel>(object)) {
        DrawText(placed, *label);
    }
}

// White leaves a picture's colours alone. A press darkens whatever colour the button already has
// to 78 percent and keeps its alpha. input_ may be null, and then nothing counts as pressed.
Color UiRenderer::ControlTint(const GameObject& object) const {
    Color tint = Color::White();
    if (const auto* button = Enabled<Button>(object)) {
        tint = button->currentColor();
    }
    if (input_ && input_->IsPressed(object)) {
        tint = Multiply(tint, {0.78f, 0.78f, 0.78f, 1.0f});
    }
    return tint;
}

// Each corner is transformed by itself, so turned placements work too. Points and uvs both run
// from bottom left over bottom right and top right to top left; changing one order without the
// other distorts the picture.
void UiRenderer::DrawLocalQuad(std::uint32_t texture, const UiPlacement& placed, glm::vec2 min,
                               glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                               const Color& colour) {
    // Local y grows upwards, texture v downwards: the rect's top edge takes uvMin.y.
    painter_->DrawQuad(texture,
                       {placed.WindowPoint(min), placed.WindowPoint({max.x, min.y}),
                        placed.WindowPoint(max), placed.WindowPoint({min.x, max.y})},
                       {glm::vec2(uvMin.x, uvMax.y), uvMax, glm::vec2(uvMax.x, uvMin.y), uvMin},
                       colour);
}

void UiRenderer::DrawSprite(const std::string& name, const UiPlacement& placed, glm::vec2 min,
                            glm::vec2 max, const Color& colour) {
    const GlTexture* texture = Sprite(name);
    if (!texture) {
        return;
    }
    if (!SpriteArt::Sliced(name)) {
        DrawLocalQuad(texture->id(), placed, min, max, {0.0f, 0.0f}, {1.0f, 1.0f}, colour);
        return;
    }
    // Nine slices: the corners keep their size, the edges and middle stretch.
    const glm::vec2 size = max - min;
    // At most half of either side, so opposite corners never overlap: a rect 30 high gets a border
    // of 15 and a middle row of no height, while a large one gets 24.
    const float border = std::min({size.x * 0.5f, size.y * 0.5f, 24.0f});
    // 40 of 128 texture pixels, or 0.3125, whatever size the border has on screen.
    const float uvBorder = static_cast<float>(SpriteArt::kSliceBorder) / SpriteArt::kSize;
    const std::array<float, 4> xs = {min.x, min.x + border, max.x - border, max.x};
    const std::array<float, 4> ys = {max.y, max.y - border, min.y + border, min.y};  // top down
    // Serves both u by column and v by row. Since ys runs from the top down, row 0 is the top edge
    // with v from 0 to 0.3125, and ys[row + 1] is the lower side of each slice.
    const std::array<float, 4> us = {0.0f, uvBorder, 1.0f - uvBorder, 1.0f};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            DrawLocalQuad(texture->id(), placed, {xs[column], ys[row + 1]},
                          {xs[column + 1], ys[row]}, {us[column], us[row]},
                          {us[column + 1], us[row + 1]}, colour);
        }
    }
}

// Draws the filled share as a fan of triangles round the centre, starting at the top. The
// triangles reach beyond the rect, where uvOf gives values outside 0 to 1, so the texture's wrap
// mode and edge pixels decide what shows there. The rect must have a width and a height, as uvOf
// divides by both.
void UiRenderer::DrawRadial(std::uint32_t texture, const UiPlacement& placed, float fill,
                            bool clockwise, const Color& colour) {
    const glm::vec2 min = placed.rectMin;
    const glm::vec2 max = placed.rectMax;
    const glm::vec2 centre = (min + max) * 0.5f;
    const float reach = glm::length(max - min);  // past every corner
    const auto uvOf = [&](glm::vec2 local) {
        return glm::vec2((local.x - min.x) / (max.x - min.x), (max.y - local.y) / (max.y - min.y));
    };
    constexpr float kQuarter = 1.5707963f;
    // Angles grow anticlockwise because local y points up, so clockwise is negative. A clockwise
    // fill of 0.25 sweeps -1.57 from the top to the right-hand side, in 16 steps of just under 0.1
    // radian.
    const float sweep = fill * 4.0f * kQuarter * (clockwise ? -1.0f : 1.0f);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 0.1f)));
    for (int i = 0; i < steps; ++i) {
        const float a0 = kQuarter + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = kQuarter + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        const glm::vec2 p0 = centre + reach * glm::vec2(std::cos(a0), std::sin(a0));
        const glm::vec2 p1 = centre + reach * glm::vec2(std::cos(a1), std::sin(a1));
        const glm::vec2 c = placed.WindowPoint(centre);
        // The painter takes four corners, so the centre is given twice to make a triangle.
        painter_->DrawQuad(texture, {c, placed.WindowPoint(p0), placed.WindowPoint(p1), c},
                           {uvOf(centre), uvOf(p0), uvOf(p1), uvOf(centre)}, colour);
    }
}

// A full image goes through DrawSprite and may be nine-sliced; a partly filled one maps the whole
// picture straight onto the rect. An image without a sprite uses "panel".
void UiRenderer::DrawImage(const UiPlacement& placed, const Image& image) {
    const std::string name = image.sprite() ? image.sprite()->name() : "panel";
    const Color colour = Multiply(image.color(), ControlTint(*placed.object));
    const float fill = image.fillAmount();
    if (fill >= 1.0f) {
        DrawSprite(name, placed, placed.rectMin, placed.rectMax, colour);
        return;
    }
    const GlTexture* texture = Sprite(name);
    // At a fill of zero nothing is drawn, not even the faint dial below.
    if (!texture || fill <= 0.0f) {
        return;
    }
    if (image.fillMethod() == FillMethod::Radial) {
        // The emptied part stays faintly visible, so the dial reads as a whole.
        DrawSprite(name, placed, placed.rectMin, placed.rectMax, {0.1f, 0.12f, 0.14f, 0.45f});
        DrawRadial(texture->id(), placed, fill, image.fillClockwise(), colour);
        return;
    }
    // Cuts the picture off instead of squeezing it: at a fill of 0.25, a rect 200 wide shows its
    // left 50 units with u from 0 to 0.25.
    const float right = placed.rectMin.x + (placed.rectMax.x - placed.rectMin.x) * fill;
    DrawLocalQuad(texture->id(), placed, placed.rectMin, {right, placed.rectMax.y}, {0.0f, 0.0f},
                  {fill, 1.0f}, colour);
}

void UiRenderer::DrawSlider(const UiPlacement& placed) {
    const auto& slider = *placed.object->GetComponent<Slider>();
    const glm::vec2 min = placed.rectMin;
    const glm::vec2 max = placed.rectMax;
    const float range = slider.maxValue() - slider.minValue();
    // Equal ends would divide by zero, so the knob then stays at the left. A value outside the
    // range is held at the nearer end.
    const float t =
        range != 0.0f ? std::clamp((slider.value() - slider.minValue()) / range, 0.0f, 1.0f) : 0.0f;
    const float knobX = min.x + (max.x - min.x) * t;
    const float height = max.y - min.y;
    DrawSprite("slider_track", placed, min, max, {1.0f, 1.0f, 1.0f, 0.45f});
    // The filled part is at least as wide as it is high, so its rounded ends keep their shape. At
    // height 20 and value zero it is 20 wide, hidden under the knob's radius of 22.
    DrawSprite("slider_track", placed, min, {std::max(knobX, min.x + height), max.y}, kSliderFill);
    const float knob = height * kKnobRadius;
    const float centreY = (min.y + max.y) * 0.5f;
    DrawSprite("knob", placed, {knobX - knob, centreY - knob}, {knobX + knob, centreY + knob},
               ControlTint(*placed.object));
    const std::string value = std::to_string(static_cast<long long>(std::lround(slider.value())));
    // The box is the knob's own square and wrapping is off, so a long number spills evenly over
    // both sides and stays on one line.
    DrawString(placed, value, height * 1.05f, true, kValueText, 1, {knobX - knob, centreY - knob},
               {knobX + knob, centreY + knob}, false);
}

void UiRenderer::DrawToggle(const UiPlacement& placed) {
    const bool on = placed.object->GetComponent<Toggle>()->isOn();
    const glm::vec2 min = placed.rectMin;
    const glm::vec2 max = placed.rectMax;
    DrawSprite("toggle", placed, min, max, on ? kToggleOn : kToggleOff);
    const float height = max.y - min.y;
    const float knob = height * 0.42f;
    // The knob's centre lies half a height in from the end. At height 40 its radius is 16.8, which
    // leaves a gap of 3.2 all round.
    const float x = on ? max.x - height * 0.5f : min.x + height * 0.5f;
    const float y = (min.y + max.y) * 0.5f;
    DrawSprite("knob", placed, {x - knob, y - knob}, {x + knob, y + knob},
               ControlTint(*placed.object));
    // The word takes the side the knob has left: to the left when on, to the right when off.
    DrawString(placed, on ? "ON" : "OFF", height * 0.42f, true, Color::White(), on ? 0 : 2,
               {min.x + height * 0.3f, min.y}, {max.x - height * 0.3f, max.y}, false);
}

void UiRenderer::DrawText(const UiPlacement& placed, const TextLabel& label) {
    if (label.text().empty()) {
        return;
    }
    // The numbers DrawString expects: 0 left, 1 centre, 2 right. Any other alignment is centred.
    const int align = label.alignment() == TextAlign::Left    ? 0
                      : label.alignment() == TextAlign::Right ? 2
                                                              : 1;
    DrawString(placed, label.text(), label.fontSize(), label.weight() == FontWeight::Bold,
               Color::FromColor32(label.faceColor()), align, placed.rectMin, placed.rectMax, true);
}

// Lays the text out in raster pixels at the size it will have on screen, then scales back to
// canvas units through unit. The block is centred vertically in the box and may run over it;
// nothing is clipped.
void UiRenderer::DrawString(const UiPlacement& placed, const std::string& text, float fontSize,
                            bool bold, const Color& colour, int align, glm::vec2 boxMin,
                            glm::vec2 boxMax, bool wrap) {
    const float scale = placed.canvasScale;
    // A font size of 24 at scale 1.5 is rasterized at 36 pixels. The limits bound the size of the
    // glyphs and with it the atlas.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 4, 512);
    const FontFace& face = bold ? bold_ : regular_;
    const float boxWidth = (boxMax.x - boxMin.x) * scale;
    const TextBlock block = TextLayout::Lay(face, text, static_cast<float>(pixelSize),
                                            wrap && boxWidth > 0.0f ? boxWidth : 0.0f);
    GlyphAtlas& atlas = Atlas(bold, pixelSize);
    // Rasterize first: a growing atlas moves the glyphs it already holds.
    int generation = atlas.generation();
    // Ends after one pass if the atlas did not change. The texture is fetched only afterwards, and
    // the drawing loop asks for each glyph again, so no uv from before a growth is used.
    for (int pass = 0; pass < 2; ++pass) {
        for (const PlacedGlyph& glyph : block.glyphs) {
            atlas.Get(glyph.codepoint);
        }
        if (atlas.generation() == generation) {
            break;
        }
        generation = atlas.generation();
    }
    const GlTexture* texture = atlas.Texture();
    if (!texture) {
        return;
    }
    const float unit = 1.0f / scale;  // canvas units per raster pixel
    // Local y points up, so the top is half the block above the middle: a box from 0 to 100 with a
    // block of 40 pixels at scale 2 has its top at 60.
    const float top = (boxMin.y + boxMax.y) * 0.5f + block.height() * unit * 0.5f;
    // Unturned, unpopped text lands on whole pixels, which keeps it sharp.
    const glm::vec2 ppu = placed.PixelsPerUnit();
    // The matrix entry tells how far a step along local x moves the window y; near zero, the
    // baseline is level.
    const bool snap = std::abs(ppu.x - scale) < 1e-3f && std::abs(ppu.y - scale) < 1e-3f &&
                      std::abs(placed.toWindow[0][1]) < 1e-4f;
    // Only light text gets a shadow; the dark slider value does not. The shadow's alpha follows
    // the text's, so both fade together.
    const bool shadow = Luma(colour) > 0.6f && colour.a > 0.0f;
    const Color shadowInk{0.0f, 0.0f, 0.0f, 0.45f * colour.a};
    // The whole shadow is drawn before any ink, so no glyph's shadow falls on its neighbour.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        const Color& ink = pass == 0 ? shadowInk : colour;
        // Right and down by 1.5 canvas units, but not less than 1.5 pixels: at scale 2 that is 3
        // pixels, at scale 0.5 still 1.5.
        const glm::vec2 offset =
            pass == 0 ? glm::vec2(1.5f, -1.5f) * unit * std::max(1.0f, scale) : glm::vec2(0.0f);
        for (int line = 0; line < block.lineCount(); ++line) {
            const float width = block.lineWidths[static_cast<std::size_t>(line)] * unit;
            float start = align == 0   ? boxMin.x
                          : align == 2 ? boxMax.x - width
                                       : (boxMin.x + boxMax.x - width) * 0.5f;
            float baseline =
                top - (block.ascent + static_cast<float>(line) * block.lineHeight) * unit;
            if (snap) {
                // Moves the line's origin to the nearest whole pixel. The signs differ because
                // window y grows downwards: a y of 50.4 becomes 50 by raising the baseline 0.4
                // pixels.
                const glm::vec2 at = placed.WindowPoint({start, baseline});
                start += (std::round(at.x) - at.x) * unit;
                baseline -= (std::round(at.y) - at.y) * unit;
            }
            for (const PlacedGlyph& placedGlyph : block.glyphs) {
                if (placedGlyph.line != line) {
                    continue;
                }
                const GlyphAtlas::Glyph& glyph = atlas.Get(placedGlyph.codepoint);
                // Glyphs without a picture need no quad; their advance is already in the positions
                // of those after them.
                if (glyph.width == 0) {
                    continue;
                }
                // The pen is rounded to whole raster pixels, so on a snapped line the glyph's
                // pixels match the screen's.
                const float x0 =
                    start + (std::round(placedGlyph.x) + static_cast<float>(glyph.left)) * unit;
                // glyph.top counts downwards from the baseline, so a top of -20 puts the upper
                // edge 20 pixels above it.
                const float y1 = baseline - static_cast<float>(glyph.top) * unit;
                const glm::vec2 min(x0, y1 - static_cast<float>(glyph.height) * unit);
                const glm::vec2 max(x0 + static_cast<float>(glyph.width) * unit, y1);
                DrawLocalQuad(texture->id(), placed, min + offset, max + offset, glyph.uvMin,
                              glyph.uvMax, ink);
            }
        }
    }
}

}  // namespace nw
