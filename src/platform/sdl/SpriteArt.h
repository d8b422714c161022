#pragma once
// The pictures of the HUD and the menus, painted in code from their names: smooth shapes
// (discs, rounded boxes, strokes, polygons) with soft edges, as RGBA at a fixed size. Pictures
// the game tints (buttons, panels, eggs, the crown) are painted white and grey so the tint
// shows; the rest carry their own colours. No GL: the renderer turns them into textures.

#include <string_view>

#include "platform/sdl/RgbaImage.h"

namespace nw {

class SpriteArt {
  public:
    static constexpr int kSize = 128;
    // The edge band, in texture pixels, that nine-slice drawing keeps unstretched.
    static constexpr int kSliceBorder = 40;

    // The picture of that name; an unknown name paints a magenta square with a cross, which
    // shows a missing picture without breaking the frame.
    static RgbaImage Paint(std::string_view name);
    // Rounded-rect pictures drawn nine-sliced, so corners stay round at any size.
    static bool Sliced(std::string_view name);
    static bool Known(std::string_view name);
};

}  // namespace nw
