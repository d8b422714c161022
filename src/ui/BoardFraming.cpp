#include "ui/BoardFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "board/LogBehaviour.h"
#include "flow/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/Display.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace nw {

namespace {

// What stands on a tile reaches this high (the bird, an egg, a stone block); a standing log
// reaches its own height.
constexpr float kStandingTop = 14.0f;
constexpr float kTileInset = 0.5f;  // a tile leaves a seam to its neighbour
// Window pixels the board keeps from the HUD and the window's edges, per canvas unit.
constexpr float kMargin = 6.0f;
// How fast the view eases to a new framing (of the way left, per real second).
constexpr float kEaseRate = 10.0f;

}  // namespace

// The log on a tile, looked up again only when the tile is another object or has gained a
// component (components are never taken off an object).
const LogBehaviour* BoardFraming::LogOn(const Ref<GameObject>& tile, std::size_t cell) {
    if (logs_.size() <= cell) {
        logs_.resize(cell + 1);
    }
    TileLog& known = logs_[cell];
    if (known.tile.get() != tile.get() || known.components != tile->componentCount()) {
        known = {tile, tile->componentCount(), tile->GetComponent<LogBehaviour>()};
    }
    return known.log;
}

float BoardFraming::TopOf(const Ref<GameObject>& tile, std::size_t cell) {
    if (const LogBehaviour* log = LogOn(tile, cell)) {
        return static_cast<float>(16 * log->height + 3);
    }
    return kStandingTop;
}

// The corners of every tile that is not open water, and of what stands on it, in world space.
std::vector<glm::vec3> BoardFraming::BoardPoints() {
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(gm->gridSize * gm->gridSize) * 8);
    const float spacing = static_cast<float>(gm->spacing);
    for (int x = 0; x < gm->gridSize; ++x) {
        for (int y = 0; y < gm->gridSize; ++y) {
            const auto& tile = gm->tiles[x][y];
            if (!tile || gm->tagMap[x][y] == "Water") {
                continue;
            }
            const glm::vec3 origin = tile->worldPosition();
            const float top = TopOf(tile, static_cast<std::size_t>(x * gm->gridSize + y));
            for (float dx : {kTileInset, spacing - kTileInset}) {
                for (float dz : {kTileInset, spacing - kTileInset}) {
                    for (float dy : {0.0f, top}) {
                        points.push_back(origin + glm::vec3(dx, dy, dz));
                    }
                }
            }
        }
    }
    return points;
}

namespace {

// A turn about the vertical axis by `degrees` of yaw, its sine and cosine worked out once for
// all the points it turns.
struct Yaw {
    explicit Yaw(float degrees)
        : cos(std::cos(glm::radians(degrees))), sin(std::sin(glm::radians(degrees))) {}

    // Turns a point about the vertical axis through `pivot`.
    glm::vec3 Turn(glm::vec3 point, glm::vec3 pivot) const {
        const glm::vec3 d = point - pivot;
        return pivot + glm::vec3(d.x * cos + d.z * sin, d.y, -d.x * sin + d.z * cos);
    }

    float cos;
    float sin;
};

struct Extent {
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

// The points as the camera sees them, in world units along its right and up, turned first.
Extent ViewExtent(const std::vector<glm::vec3>& points, const glm::mat4& toView, glm::vec3 pivot,
                  float yaw) {
    Extent extent;
    const Yaw turn(yaw);
    for (const glm::vec3& point : points) {
        // toView * (p, 1), its x and y only, summed in the order the matrix product sums them.
        const glm::vec3 p = turn.Turn(point, pivot);
        const float x =
            (toView[0][0] * p.x + toView[1][0] * p.y) + (toView[2][0] * p.z + toView[3][0]);
        const float y =
            (toView[0][1] * p.x + toView[1][1] * p.y) + (toView[2][1] * p.z + toView[3][1]);
        extent.Add({x, y});
    }
    return extent;
}

}  // namespace

std::vector<PixelRect> BoardFraming::ShownHudAreas(int width, int height) const {
    const float scale = Canvas::ScaleFor(width, height);
    const glm::vec2 canvas(static_cast<float>(width) / scale, static_cast<float>(height) / scale);
    std::vector<PixelRect> shown;
    for (const HudArea& area : hudAreas) {
        if (area.shownWith.get() == nullptr ? false : !area.shownWith->activeInHierarchy()) {
            continue;
        }
        const float grow = area.scaledBy ? area.scaledBy->localScale().x : 1.0f;
        const glm::vec2 low = area.anchor * canvas + area.pivot + (area.min - area.pivot) * grow;
        const glm::vec2 high = area.anchor * canvas + area.pivot + (area.max - area.pivot) * grow;
        shown.push_back({{low.x * scale, static_cast<float>(height) - high.y * scale},
                         {high.x * scale, static_cast<float>(height) - low.y * scale}});
    }
    return shown;
}

PixelRect BoardFraming::FreeRect(int width, int height, float boardAspect) const {
    const std::vector<PixelRect> hud = ShownHudAreas(width, height);
    const glm::vec2 window(static_cast<float>(width), static_cast<float>(height));
    std::vector<float> xs = {0.0f, window.x};
    std::vector<float> ys = {0.0f, window.y};
    for (const PixelRect& r : hud) {
        for (float x : {r.min.x, r.max.x}) {
            xs.push_back(std::clamp(x, 0.0f, window.x));
        }
        for (float y : {r.min.y, r.max.y}) {
            ys.push_back(std::clamp(y, 0.0f, window.y));
        }
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    PixelRect best{{0.0f, 0.0f}, window};
    float bestHeight = -1.0f;  // of the board that fits
    float bestArea = -1.0f;
    for (std::size_t x0 = 0; x0 < xs.size(); ++x0) {
        for (std::size_t x1 = x0 + 1; x1 < xs.size(); ++x1) {
            for (std::size_t y0 = 0; y0 < ys.size(); ++y0) {
                for (std::size_t y1 = y0 + 1; y1 < ys.size(); ++y1) {
                    const PixelRect r{{xs[x0], ys[y0]}, {xs[x1], ys[y1]}};
                    const glm::vec2 size = r.size();
                    const float fits = std::min(size.y, size.x / boardAspect);
                    const float area = size.x * size.y;
                    if (fits < bestHeight || (fits == bestHeight && area <= bestArea)) {
                        continue;
                    }
                    if (std::any_of(hud.begin(), hud.end(),
                                    [&](const PixelRect& h) { return h.Overlaps(r); })) {
                        continue;
                    }
                    best = r;
                    bestHeight = fits;
                    bestArea = area;
                }
            }
        }
    }
    return best;
}

PixelRect BoardFraming::CachedFreeRect(int width, int height, float boardAspect) {
    std::vector<PixelRect> hud = ShownHudAreas(width, height);
    const auto same = [](const PixelRect& a, const PixelRect& b) {
        return a.min == b.min && a.max == b.max;
    };
    if (width != cache_.width || height != cache_.height ||
        std::abs(boardAspect - cache_.boardAspect) > 1e-3f ||
        !std::equal(hud.begin(), hud.end(), cache_.hud.begin(), cache_.hud.end(), same)) {
        cache_ = {width, height, boardAspect, std::move(hud), FreeRect(width, height, boardAspect)};
    }
    return cache_.rect;
}

void BoardFraming::Update() {
    const Display* display = services().display;
    auto* camera = gameObject().GetComponent<Camera>();
    if (!display || !camera || !gm || !gm->camHandle) {
        return;
    }
    Frame(*camera, display->width(), display->height());
}

void BoardFraming::Frame(Camera& camera, int width, int height) {
    const std::vector<glm::vec3> points = BoardPoints();
    if (points.empty() || width <= 0 || height <= 0 || camera.orthographicSize() <= 0.0f) {
        camera.SetFraming(1.0f, {0.0f, 0.0f});
        return;
    }
    const glm::mat4 toView = glm::inverse(camera.gameObject().worldMatrix());
    const glm::vec3 pivot = gm->camHandle->worldPosition();
    // The zoom from the four diagonal views the camera rests at, the slide from this one.
    const float yaw = gm->camHandle->localEulerAngles().y;
    const float resting = 45.0f + 90.0f * std::round((yaw - 45.0f) / 90.0f);
    const auto same = [](const auto& a, const auto& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    ExtentCache& cached = extents_;
    if (!cached.valid || cached.points.size() != points.size() ||
        std::memcmp(cached.points.data(), points.data(), points.size() * sizeof(glm::vec3)) != 0 ||
        !same(cached.toView, toView) || !same(cached.pivot, pivot) || !same(cached.yaw, yaw)) {
        glm::vec2 largest(0.0f);
        for (int turn = 0; turn < 4; ++turn) {
            largest = glm::max(
                largest, ViewExtent(points, toView, pivot, yaw - resting - 90.0f * turn).size());
        }
        const Extent now = ViewExtent(points, toView, pivot, 0.0f);
        cached = {points, toView, pivot, yaw, largest, now.min, now.max, true};
    }
    const glm::vec2 largest = cached.largest;
    Extent now;
    now.min = cached.nowMin;
    now.max = cached.nowMax;

    // World units to pixels at the level's size; y down on screen.
    const float perUnit = static_cast<float>(height) / (2.0f * camera.orthographicSize());
    const glm::vec2 middle(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    const float margin = kMargin * Canvas::ScaleFor(width, height);
    PixelRect free = CachedFreeRect(width, height, largest.x / largest.y);
    free.min += margin;
    free.max -= margin;
    const glm::vec2 room = glm::max(free.size(), glm::vec2(1.0f));
    const float fit =
        std::min({1.0f, room.x / (largest.x * perUnit), room.y / (largest.y * perUnit)});

    // The board's box on screen once zoomed out (about the window's middle), then slid inside.
    const glm::vec2 centre = middle + glm::vec2(now.centre().x, -now.centre().y) * perUnit * fit;
    const glm::vec2 half = now.size() * perUnit * fit * 0.5f;
    glm::vec2 slide(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float low = centre[axis] - half[axis];
        const float high = centre[axis] + half[axis];
        if (low < free.min[axis]) {
            slide[axis] = free.min[axis] - low;
        } else if (high > free.max[axis]) {
            slide[axis] = free.max[axis] - high;
        }
    }
    const float zoom = 1.0f / fit;
    const float zoomedPerUnit = perUnit * fit;
    const glm::vec2 shift(-slide.x / zoomedPerUnit, slide.y / zoomedPerUnit);

    // Ease toward it, so a HUD part that shows or hides moves the board rather than jumping it.
    const float step = std::min(1.0f, kEaseRate * time().unscaledDeltaTime);
    const bool settled = camera.framingZoom() == 1.0f && camera.framingShift() == glm::vec2(0.0f);
    const float ease = settled ? 1.0f : step;
    camera.SetFraming(camera.framingZoom() + (zoom - camera.framingZoom()) * ease,
                      camera.framingShift() + (shift - camera.framingShift()) * ease);
}

}  // namespace nw
