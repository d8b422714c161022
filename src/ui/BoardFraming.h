#pragma once
// Fits the board into the part of the window the HUD leaves free, at any window size: the
// level's camera size is the one for a landscape window; when the board's tiles (all but open
// water, with whatever stands on them) would not fit inside the free part, the view zooms out
// just enough and slides the board into it. The zoom is worked out from the four diagonal
// views, so it stays the same through camera turns; only the slide follows the turning view.
// Runs every frame on the main camera's object and writes the camera's framing.

#include <optional>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class Camera;
class GameManager;
class GameObject;
class LogBehaviour;

// A part of the HUD the board must keep clear of, in canvas units (y up) from a point of the
// window (UiRect anchors: (0, 1) the top-left corner), while `shownWith` is shown (always
// when it is none). When `scaledBy` is set, the area grows with that object's scale about
// `pivot` (canvas units from the same point), as a HUD part kept readable on a small screen.
struct HudArea {
    HudArea(Ref<GameObject> shown, glm::vec2 from, glm::vec2 low, glm::vec2 high,
            Ref<GameObject> grownBy = {}, glm::vec2 grownAbout = glm::vec2(0.0f))
        : shownWith(std::move(shown)),
          anchor(from),
          min(low),
          max(high),
          scaledBy(std::move(grownBy)),
          pivot(grownAbout) {}

    Ref<GameObject> shownWith;
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    Ref<GameObject> scaledBy;
    glm::vec2 pivot{0.0f};
};

// A rectangle in window pixels, y down.
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    bool Overlaps(const PixelRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
};

class BoardFraming : public Component {
  public:
    BoardFraming() = default;
    BoardFraming(const BoardFraming&) = default;

    Ref<GameManager> gm;
    std::vector<HudArea> hudAreas;

    // The largest rectangle of the window clear of the shown HUD areas, for a board of that
    // shape (width / height), in window pixels.
    PixelRect FreeRect(int width, int height, float boardAspect) const;
    // Where the shown HUD areas are in a window of that size.
    std::vector<PixelRect> ShownHudAreas(int width, int height) const;

  protected:
    void Update() override;

  private:
    void Frame(Camera& camera, int width, int height);
    std::vector<glm::vec3> BoardPoints();
    float TopOf(const Ref<GameObject>& tile, std::size_t cell);
    const LogBehaviour* LogOn(const Ref<GameObject>& tile, std::size_t cell);
    // FreeRect, worked out again only when the window, the shown HUD or the board's shape
    // change.
    PixelRect CachedFreeRect(int width, int height, float boardAspect);

    struct FreeRectCache {
        int width = -1;
        int height = -1;
        float boardAspect = -1.0f;
        std::vector<PixelRect> hud;
        PixelRect rect;
    };
    FreeRectCache cache_;

    // The board's extents as the camera sees it (the largest of the four resting views, and
    // this one), worked out again only when the board's points or the camera's place change:
    // bit for bit the same inputs give the same extents.
    struct ExtentCache {
        std::vector<glm::vec3> points;
        glm::mat4 toView{0.0f};
        glm::vec3 pivot{0.0f};
        float yaw = 0.0f;
        glm::vec2 largest{0.0f};
        glm::vec2 nowMin{0.0f};
        glm::vec2 nowMax{0.0f};
        bool valid = false;
    };
    ExtentCache extents_;

    // Per board cell, the tile last seen there and the log on it, if any.
    struct TileLog {
        Ref<GameObject> tile;
        std::size_t components = 0;
        const LogBehaviour* log = nullptr;
    };
    std::vector<TileLog> logs_;
};

}  // namespace nw
