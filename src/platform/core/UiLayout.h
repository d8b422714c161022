#pragma once
// Where every shown UI object lands in the window this frame: the rects of the objects under
// each Canvas, worked out from their UiRects, local positions, z angles and scales. The
// renderer draws from it and the pointer input hits against it, so both always agree.
//
//   UiLayout layout;
//   layout.Build(scene, 1280, 720);
//   for (const UiPlacement& p : layout.placements()) ... p.Corners() ... p.Contains(point) ...
//
// Window pixels have their origin at the top-left corner with y growing downwards; canvas
// units have y growing upwards, as the scene's positions are written.

#include <array>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace nw {

class GameObject;
class Scene;

struct UiPlacement {
    GameObject* object = nullptr;
    // The object's own space (canvas units, y up, origin at its pivot) to window pixels.
    glm::mat3 toWindow{1.0f};
    glm::vec2 rectMin{0.0f};  // the object's rect in its own space
    glm::vec2 rectMax{0.0f};
    float canvasScale = 1.0f;  // window pixels per canvas unit
    int canvasIndex = 0;       // which canvas, in drawing order

    glm::vec2 WindowPoint(glm::vec2 local) const;
    // The inverse; none when the object is squashed flat (a scale of 0).
    std::optional<glm::vec2> LocalPoint(glm::vec2 window) const;
    bool Contains(glm::vec2 window) const;
    glm::vec2 WindowCentre() const;
    // Bottom-left, bottom-right, top-right, top-left of the rect, in window pixels.
    std::array<glm::vec2, 4> Corners() const;
    // How many window pixels one unit of the object's own x and y spans (scale and pops).
    glm::vec2 PixelsPerUnit() const;
};

class UiLayout {
  public:
    // Lays out the shown objects of every canvas of the scene, canvases in ascending sort order
    // (ties in scene order), each tree depth first with parents before children: the order to
    // draw in, and the reverse of the order to hit-test in.
    void Build(const Scene& scene, int width, int height);

    const std::vector<UiPlacement>& placements() const { return placements_; }
    // The placement of a shown object; null for one that is hidden or not under a canvas.
    const UiPlacement* Find(const GameObject& object) const;
    float scale() const { return scale_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Place(GameObject& object, const UiPlacement& parent, int canvasIndex);

    std::vector<UiPlacement> placements_;
    float scale_ = 1.0f;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace nw
