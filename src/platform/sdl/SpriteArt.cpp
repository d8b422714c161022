/*
 * Paints square RGBA sprites in code, without image files. A Shape is a function giving the signed
 * distance at a point; some builders make basic shapes and others combine or alter existing ones.
 * The table in Entries pairs a name with a function that paints layers into a Painter, the bottom
 * layer first. SpriteArt::Paint looks up the name, runs that function on a blank Painter and
 * converts the result to bytes, while an unknown name gives a placeholder picture. Many
 * coordinates are literal pixels, so a change of kSize would not scale them.
 */
#include "platform/sdl/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace nw {

namespace {

using glm::vec2;
using glm::vec4;
// A signed distance in texture pixels: negative inside the shape.
using Shape = std::function<float(vec2)>;

constexpr float kS = static_cast<float>(SpriteArt::kSize);

// The value is -radius at the centre and 0 on the rim.
Shape Disc(vec2 centre, float radius) {
    return [=](vec2 p) { return glm::length(p - centre) - radius; };
}

// Here half is the half-size with the rounding included: the box is shrunk by corner and the
// distance then reduced by corner. With half 60 and corner 4, a point 60 to the right of the
// centre has q.x = 4, and 4 - 4 = 0 puts it on the edge.
Shape Box(vec2 centre, vec2 half, float corner) {
    return [=](vec2 p) {
        const vec2 q = glm::abs(p - centre) - half + vec2(corner);
        // The first term measures outside the shrunken box and the second inside it; at any point
        // at least one of them is zero.
        return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

Shape Stroke(vec2 a, vec2 b, float radius) {
    return [=](vec2 p) {
        const vec2 pa = p - a;
        const vec2 ba = b - a;
        // The nearest point on the segment, 0 at a and 1 at b. Clamping it gives the stroke round
        // ends. The points a and b must differ, or this divides zero by zero.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

// A convex polygon, corners in either winding.
Shape Polygon(std::vector<vec2> corners) {
    return [corners = std::move(corners)](vec2 p) {
        // Starts far below any real distance, so the first edge replaces it.
        float inside = -1e9f;
        float sign = 0.0f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const vec2 a = corners[i];
            const vec2 b = corners[(i + 1) % corners.size()];
            const vec2 edge = glm::normalize(b - a);
            // As edge has length 1, this is the point's distance from the edge's line, with a sign
            // for the side it lies on.
            const float cross = edge.x * (p.y - a.y) - edge.y * (p.x - a.x);
            // Runs for the first edge only: the third corner shows which side is the inner one,
            // and that sign then serves all edges.
            if (sign == 0.0f) {
                const vec2 c = corners[(i + 2) % corners.size()];
                sign = (edge.x * (c.y - a.y) - edge.y * (c.x - a.x)) >= 0.0f ? 1.0f : -1.0f;
            }
            // The largest value is that of the nearest edge when the point is inside. In the
            // triangle (50, 40), (50, 88), (90, 64), the point (60, 64) gets -10 from the left
            // edge and about -15.4 from the other two, so the result is -10.
            inside = std::max(inside, -cross * sign);
        }
        return inside;
    };
}

// Keeps a band on both sides of the shape's edge: a disc of radius 52 with halfWidth 9 covers the
// radii from 43 to 61.
Shape Ring(Shape shape, float halfWidth) {
    return [=](vec2 p) { return std::abs(shape(p)) - halfWidth; };
}

// Lowering the distance moves the edge outwards by that many pixels; a negative amount would
// shrink the shape.
Shape Grow(Shape shape, float by) {
    return [=](vec2 p) { return shape(p) - by; };
}

Shape Union(std::initializer_list<Shape> shapes) {
    // The shapes are copied because the array behind an initializer_list does not outlive the
    // call, whereas the returned function does.
    std::vector<Shape> all(shapes);
    return [all](vec2 p) {
        // The smallest distance wins, so a point inside one shape is inside the union. With no
        // shapes the distance stays huge and nothing is painted.
        float d = 1e9f;
        for (const Shape& s : all) {
            d = std::min(d, s(p));
        }
        return d;
    };
}

Shape Minus(Shape shape, Shape cut) {
    // Negating cut swaps its inside and outside, so the larger value is negative only within shape
    // and outside cut.
    return [=](vec2 p) { return std::max(shape(p), -cut(p)); };
}

// An egg standing up: rounder and wider below, narrower above.
Shape Egg(vec2 centre, float radius) {
    return [=](vec2 p) {
        vec2 q = (p - centre) / radius;
        // Narrows the upper half: at q.y = -1 the factor is 0.78, so x counts for more and the
        // edge is reached sooner. The lower half keeps 1.
        const float upper = q.y < 0.0f ? 1.0f - 0.22f * (-q.y) : 1.0f;  // y grows downwards
        q.x /= upper;
        q.y /= 1.25f;
        // The edge lies exactly where the length is 1, which puts top and bottom 1.25 radii from
        // the centre. Away from the edge the value is only near the true distance, so the width of
        // an outline varies a little round an egg.
        return (glm::length(q) - 1.0f) * radius * 0.9f;
    };
}

vec4 Grey(float v, float a = 1.0f) {
    return {v, v, v, a};
}

vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

// A canvas that starts transparent and is stored row by row from the top. Colours are kept
// unmultiplied by their alpha, so Fill has to weight them when it blends and Finish can write them
// out directly.
class Painter {
  public:
    Painter()
        : pixels_(static_cast<std::size_t>(SpriteArt::kSize * SpriteArt::kSize), vec4(0.0f)) {}

    // Paints the shape over what is there, with an edge one pixel soft.
    Painter& Fill(const Shape& shape, vec4 colour) {
        for (int y = 0; y < SpriteArt::kSize; ++y) {
            for (int x = 0; x < SpriteArt::kSize; ++x) {
                // Sampled at the pixel's centre, hence the halves.
                const float d =
                    shape(vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                // A distance of -0.5 or less covers the pixel fully, 0 covers half of it and 0.5
                // or more none of it; the colour's own alpha then scales that.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * colour.a;
                if (cover <= 0.0f) {
                    continue;
                }
                vec4& dst = pixels_[static_cast<std::size_t>(y * SpriteArt::kSize + x)];
                // The usual over blend: a cover of 0.5 on an alpha of 0.5 gives 0.5 + 0.5 * 0.5 =
                // 0.75.
                const float outA = cover + dst.a * (1.0f - cover);
                // Both colours are weighted by their share of the alpha, and dividing by outA
                // removes the weight again. Without the division, soft edges over empty pixels
                // would turn dark. The lower bound keeps the divisor away from zero for very faint
                // cover.
                const vec4 rgb = (vec4(colour.r, colour.g, colour.b, 0.0f) * cover +
                                  vec4(dst.r, dst.g, dst.b, 0.0f) * dst.a * (1.0f - cover)) /
                                 std::max(outA, 1e-6f);
                dst = vec4(rgb.r, rgb.g, rgb.b, outA);
            }
        }
        return *this;
    }
    // The shape with a dark outline, so it reads on water and on panels alike.
    Painter& Outlined(const Shape& shape, vec4 colour, float outline = 4.0f, float dark = 0.18f) {
        // The grown shape goes down first and the fill then hides its middle, which leaves a dark
        // rim outside the original edge.
        Fill(Grow(shape, outline), Grey(dark, 0.9f));
        return Fill(shape, colour);
    }

    RgbaImage Finish() const {
        RgbaImage image;
        image.width = SpriteArt::kSize;
        image.height = SpriteArt::kSize;
        image.pixels.reserve(pixels_.size() * 4);
        for (const vec4& p : pixels_) {
            for (float channel : {p.r, p.g, p.b, p.a}) {
                // Rounds to the nearest byte, so 0.5 becomes 128; plain truncation would give 127.
                // The bytes follow the order red, green, blue, alpha.
                image.pixels.push_back(static_cast<std::uint8_t>(
                    std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
            }
        }
        return image;
    }

  private:
    std::vector<vec4> pixels_;
};

const vec2 kMid{kS / 2.0f, kS / 2.0f};

// Magenta with a dark cross, so that a wrong name stands out on screen instead of leaving a gap.
RgbaImage Missing() {
    Painter p;
    p.Fill(Box(kMid, vec2(60.0f), 4.0f), Rgb(255, 0, 255));
    p.Fill(Stroke({16, 16}, {112, 112}, 5.0f), Grey(0.1f));
    p.Fill(Stroke({112, 16}, {16, 112}, 5.0f), Grey(0.1f));
    return p.Finish();
}

using Art = std::function<void(Painter&)>;

// The flag is what SpriteArt::Sliced reports; it has no effect on the painting. The art function
// expects a blank Painter.
struct Entry {
    std::string_view name;
    bool sliced;
    Art art;
};

// Built once, on the first call. The vector is const and lasts until the program ends, so the
// pointers Lookup returns into it stay valid.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"panel", true, [](Painter& p) { p.Fill(Box(kMid, vec2(62.0f), 36.0f), Grey(1.0f)); }},
        {"button", true,
         [](Painter& p) {
             // The darker box sits lower: its bottom is 64 below the middle against 56 for the
             // light box painted next, so an 8 pixel lip shows under the button.
             p.Fill(Box(kMid + vec2(0, 4), vec2(60.0f), 30.0f), Grey(0.55f, 0.8f));
             p.Fill(Box(kMid - vec2(0, 2), vec2(60.0f, 58.0f), 30.0f), Grey(1.0f));
         }},
        {"outline", true,
         [](Painter& p) { p.Fill(Ring(Box(kMid, vec2(56.0f), 32.0f), 4.0f), Grey(1.0f)); }},
        {"slider_track", true,
         [](Painter& p) { p.Fill(Box(kMid, vec2(60.0f, 60.0f), 38.0f), Grey(1.0f)); }},
        {"toggle", true,
         [](Painter& p) { p.Fill(Box(kMid, vec2(60.0f, 60.0f), 40.0f), Grey(1.0f)); }},
        {"ribbon", true,
         [](Painter& p) {
             // The lighter box on top is smaller and leaves a darker border, 6 pixels wide at the
             // sides and 8 above and below.
             p.Fill(Box(kMid, vec2(62.0f, 44.0f), 18.0f), Rgb(220, 120, 60));
             p.Fill(Box(kMid, vec2(56.0f, 36.0f), 14.0f), Rgb(236, 150, 80));
         }},
        {"button_round", false,
         [](Painter& p) {
             // The same lip as on the square button, here 63 against 58 below the middle, so 5
             // pixels.
             p.Fill(Disc(kMid + vec2(0, 3), 60.0f), Grey(0.55f, 0.8f));
             p.Fill(Disc(kMid - vec2(0, 1), 59.0f), Grey(1.0f));
         }},
        {"knob", false,
         [](Painter& p) {
             // The light disc painted next leaves a dark rim 8 pixels wide.
             p.Fill(Disc(kMid, 60.0f), Grey(0.2f, 0.85f));
             p.Fill(Disc(kMid, 52.0f), Grey(1.0f));
         }},
        {"egg_icon", false,
         [](Painter& p) {
             const Shape egg = Egg(kMid + vec2(0, 6), 44.0f);
             p.Outlined(egg, Grey(1.0f), 5.0f, 0.12f);
             p.Fill(Disc(kMid + vec2(-14, -14), 9.0f), Grey(1.0f, 0.0f));
             p.Fill(Egg(kMid + vec2(-14, -12), 10.0f), vec4(1.0f, 1.0f, 1.0f, 0.55f));
         }},
        {"egg_icon_lost", false,
         [](Painter& p) {
             const Shape egg = Egg(kMid + vec2(0, 6), 44.0f);
             p.Outlined(egg, Grey(0.55f), 5.0f, 0.12f);
             const std::array<vec2, 6> crack = {vec2(28, 58), vec2(46, 72), vec2(58, 54),
                                                vec2(72, 76), vec2(84, 56), vec2(102, 68)};
             // Six points give five strokes. Neighbours share a point, and their round ends close
             // the joint.
             for (std::size_t i = 0; i + 1 < crack.size(); ++i) {
                 p.Fill(Stroke(crack[i], crack[i + 1], 4.0f), Grey(0.1f));
             }
         }},
        {"timer_dial", false,
         [](Painter& p) {
             p.Fill(Disc(kMid, 62.0f), Grey(0.1f, 0.55f));
             // The band covers the radii from 43 to 61, and the faint disc inside ends at 34, so
             // the dark backing shows through as a ring 9 pixels wide.
             p.Fill(Ring(Disc(kMid, 52.0f), 9.0f), Grey(1.0f));
             p.Fill(Disc(kMid, 34.0f), Grey(1.0f, 0.35f));
         }},
        {"timer_needle", false,
         [](Painter& p) {
             // The dark stroke is 2 pixels thicker on each side and reaches further up than the
             // white one, which gives the needle its outline. It starts at the image's middle, so
             // turning the image about its centre swings the needle.
             p.Fill(Stroke(kMid, {64.0f, 4.0f}, 5.0f), Grey(0.1f));
             p.Fill(Stroke(kMid, {64.0f, 6.0f}, 3.0f), Grey(1.0f));
             p.Fill(Disc(kMid, 8.0f), Grey(0.1f));
         }},
        {"crown_icon", false,
         [](Painter& p) {
             const Shape crown = Union(
                 {Polygon(
                      {{18, 100}, {110, 100}, {118, 40}, {88, 70}, {64, 28}, {40, 70}, {10, 40}}),
                  Disc({10, 38}, 8.0f), Disc({64, 26}, 8.0f), Disc({118, 38}, 8.0f),
                  Box({64, 104}, {46, 8}, 3.0f)});
             p.Outlined(crown, Grey(1.0f), 4.0f, 0.25f);
             p.Fill(Disc({64, 84}, 8.0f), Grey(0.75f));
         }},
        {"disk", false,
         [](Painter& p) {
             // The triangle cuts off the upper right corner before the outline is made, so the
             // outline follows the slanted cut as well.
             p.Outlined(
                 Minus(Box(kMid, vec2(50.0f), 8.0f), Polygon({{96, 14}, {118, 14}, {118, 36}})),
                 Rgb(70, 110, 200), 3.0f);
             p.Fill(Box({60, 32}, {28, 18}, 3.0f), Grey(0.85f));
             p.Fill(Box({72, 32}, {6, 12}, 2.0f), Rgb(70, 110, 200));
             p.Fill(Box({64, 88}, {36, 24}, 4.0f), Grey(0.97f));
         }},
        {"hand", false,
         [](Painter& p) {
             // A hand pointing left, at the control beside it.
             const Shape hand =
                 Union({Box({84, 70}, {30, 28}, 14.0f), Stroke({18, 52}, {80, 52}, 11.0f),
                        Stroke({66, 96}, {90, 110}, 10.0f)});
             // The parts are joined first and outlined once; outlined one by one, they would show
             // dark lines where they overlap.
             p.Outlined(hand, Grey(1.0f), 4.0f, 0.2f);
             p.Fill(Stroke({70, 72}, {100, 72}, 2.0f), Grey(0.55f));
             p.Fill(Stroke({70, 84}, {100, 84}, 2.0f), Grey(0.55f));
         }},
        {"plus_marker", false,
         [](Painter& p) {
             const Shape plus = Union({Box(kMid, {46, 14}, 6.0f), Box(kMid, {14, 46}, 6.0f)});
             p.Outlined(plus, Rgb(255, 250, 220), 6.0f, 0.15f);
         }},
        {"coin", false,
         [](Painter& p) {
             p.Outlined(Disc(kMid, 54.0f), Rgb(230, 170, 30), 4.0f, 0.25f);
             p.Fill(Disc(kMid, 42.0f), Rgb(255, 210, 60));
             p.Fill(Box(kMid, {8, 24}, 4.0f), Rgb(230, 170, 30));
         }},
        {"seed_icon", false,
         [](Painter& p) {
             p.Outlined(Egg(kMid + vec2(0, 12), 32.0f), Rgb(170, 110, 50), 4.0f, 0.2f);
             p.Fill(Stroke({64, 44}, {64, 18}, 5.0f), Rgb(90, 180, 70));
             p.Fill(Egg({80, 20}, 12.0f), Rgb(110, 200, 80));
         }},
        {"percent_icon", false,
         [](Painter& p) {
             // Three strokes that spread upwards from a shared foot; their wide lower ends overlap
             // into one tuft.
             const Shape tuft =
                 Union({Stroke({40, 110}, {22, 30}, 9.0f), Stroke({64, 110}, {64, 14}, 10.0f),
                        Stroke({88, 110}, {106, 30}, 9.0f)});
             p.Outlined(tuft, Rgb(100, 200, 80), 4.0f, 0.15f);
         }},
        {"video", false,
         [](Painter& p) {
             p.Outlined(Box(kMid, {54, 40}, 12.0f), Rgb(230, 80, 80), 3.0f);
             // Two corners at x = 50 and the tip at x = 90 make a triangle pointing right.
             p.Fill(Polygon({{50, 40}, {50, 88}, {90, 64}}), Grey(1.0f));
         }},
        {"pause", false,
         [](Painter& p) {
             p.Fill(Box({44, 64}, {12, 40}, 5.0f), Grey(0.2f));
             p.Fill(Box({84, 64}, {12, 40}, 5.0f), Grey(0.2f));
         }},
        {"lily_decoration", false,
         [](Painter& p) {
             // The cut has its tip at (64, 64) and widens towards the top, which leaves the pad
             // with a wedge-shaped notch.
             const Shape pad = Minus(Disc(kMid, 56.0f), Polygon({{64, 64}, {40, 0}, {88, 0}}));
             p.Outlined(pad, Rgb(80, 170, 90), 3.0f, 0.15f);
             p.Fill(Stroke(kMid, {30, 96}, 2.0f), Rgb(60, 140, 70));
             p.Fill(Stroke(kMid, {98, 96}, 2.0f), Rgb(60, 140, 70));
             p.Fill(Stroke(kMid, {64, 116}, 2.0f), Rgb(60, 140, 70));
             p.Fill(Disc({90, 40}, 14.0f), Rgb(250, 200, 220));
             p.Fill(Disc({90, 40}, 6.0f), Rgb(255, 220, 90));
         }},
        {"touch_arrow", false,
         [](Painter& p) {
             // Painted with low alpha so that what lies behind the control stays visible; the ring
             // and the arrow above it are nearly opaque.
             p.Fill(Disc(kMid, 60.0f), Grey(1.0f, 0.35f));
             p.Fill(Ring(Disc(kMid, 58.0f), 2.0f), Grey(1.0f, 0.8f));
             p.Fill(Polygon({{64, 28}, {98, 78}, {30, 78}}), Grey(1.0f, 0.95f));
         }},
        {"fish", false,
         [](Painter& p) {
             // A fish looking right: the body, a forked tail, a fin and an eye. White, so the
             // image colour tints it.
             const Shape body = Egg(kMid + vec2(8, 0), 34.0f);
             const Shape tail = Polygon({{30, 64}, {6, 40}, {6, 88}});
             p.Outlined(Union({body, tail}), Grey(1.0f), 3.0f, 0.2f);
             p.Fill(Stroke({60, 46}, {78, 40}, 4.0f), Grey(0.85f));
             p.Fill(Disc({92, 58}, 6.0f), Grey(0.1f));
         }},
        {"duckling", false,
         [](Painter& p) {
             p.Outlined(Union({Egg({58, 82}, 34.0f), Disc({88, 42}, 22.0f)}), Rgb(255, 214, 60),
                        3.0f, 0.2f);
             // Bill, eye and wing come after the outlined body and have no outline of their own.
             p.Fill(Polygon({{104, 40}, {124, 46}, {104, 52}}), Rgb(246, 140, 40));
             p.Fill(Disc({94, 36}, 4.5f), Grey(0.1f));
             p.Fill(Stroke({40, 76}, {68, 88}, 7.0f), Rgb(240, 190, 40));
         }},
        {"ripple_ring", false,
         [](Painter& p) { p.Fill(Ring(Disc(kMid, 54.0f), 4.0f), Grey(1.0f)); }},
        {"touch_round", false,
         [](Painter& p) {
             p.Fill(Disc(kMid, 60.0f), Grey(1.0f, 0.35f));
             // The band spans the radii from 54 to 60, so its outer edge meets the disc's.
             p.Fill(Ring(Disc(kMid, 57.0f), 3.0f), Grey(1.0f, 0.85f));
         }},
    };
    return entries;
}

// Searches in table order, so the first of two equal names would win. Null means the name is
// unknown, and the callers below each handle that.
const Entry* Lookup(std::string_view name) {
    for (const Entry& entry : Entries()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// Paints afresh on each call and keeps nothing, so a caller that needs the image often should hold
// on to it.
RgbaImage SpriteArt::Paint(std::string_view name) {
    const Entry* entry = Lookup(name);
    if (!entry) {
        return Missing();
    }
    Painter painter;
    entry->art(painter);
    return painter.Finish();
}

bool SpriteArt::Sliced(std::string_view name) {
    const Entry* entry = Lookup(name);
    // An unknown name counts as not sliced, without reading through the null pointer.
    return entry && entry->sliced;
}

// Lets a caller tell real art from the placeholder, which Paint returns without any sign of it.
bool SpriteArt::Known(std::string_view name) {
    return Lookup(name) != nullptr;
}

}  // namespace nw
