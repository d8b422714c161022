/*
 * Turns the scene's object tree into a flat list of placements, each holding a rect and a matrix
 * from the object's own space to window pixels. Build collects the canvases, sorts them and starts
 * each with a root placement; Place then walks down the tree, multiplying each object's matrix
 * onto its parent's. The point queries read only a finished placement, so they answer for the
 * scene as it was at the last Build.
 */
#include "platform/core/UiLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/UiRect.h"

namespace nw {

namespace {

// 2D affine transforms as 3x3 matrices acting on (x, y, 1) columns.
glm::mat3 Translate(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

glm::mat3 Scale(glm::vec2 factor) {
    glm::mat3 m(1.0f);
    m[0][0] = factor.x;
    m[1][1] = factor.y;
    return m;
}

// Counter-clockwise in a y-up space.
glm::mat3 Rotate(float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

// Canvases found from the roots down; a canvas inside another canvas's tree belongs to it.
void CollectCanvases(GameObject& object, std::vector<GameObject*>& found) {
    if (!object.activeSelf() || object.destroyed()) {
        return;
    }
    // The search stops at an enabled canvas, so a canvas nested in it is laid out as a plain child
    // and its sortOrder is not used. A disabled canvas is searched through like any other object.
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        found.push_back(&object);
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        CollectCanvases(object.child(i), found);
    }
}

}  // namespace

glm::vec2 UiPlacement::WindowPoint(glm::vec2 local) const {
    const glm::vec3 point = toWindow * glm::vec3(local, 1.0f);
    return {point.x, point.y};
}

std::optional<glm::vec2> UiPlacement::LocalPoint(glm::vec2 window) const {
    // The matrix's bottom row is (0, 0, 1), so this 2x2 determinant is that of the whole. NaN is
    // not below the limit, hence the separate finite check.
    const float det = toWindow[0][0] * toWindow[1][1] - toWindow[1][0] * toWindow[0][1];
    if (std::abs(det) < 1e-9f || !std::isfinite(det)) {
        return std::nullopt;
    }
    const glm::vec3 local = glm::inverse(toWindow) * glm::vec3(window, 1.0f);
    return glm::vec2(local.x, local.y);
}

bool UiPlacement::Contains(glm::vec2 window) const {
    const auto local = LocalPoint(window);
    return local && local->x >= rectMin.x && local->x <= rectMax.x && local->y >= rectMin.y &&
           local->y <= rectMax.y;
}

glm::vec2 UiPlacement::WindowCentre() const {
    return WindowPoint((rectMin + rectMax) * 0.5f);
}

std::array<glm::vec2, 4> UiPlacement::Corners() const {
    return {WindowPoint(rectMin), WindowPoint({rectMax.x, rectMin.y}), WindowPoint(rectMax),
            WindowPoint({rectMin.x, rectMax.y})};
}

glm::vec2 UiPlacement::PixelsPerUnit() const {
    return {glm::length(glm::vec2(toWindow[0])), glm::length(glm::vec2(toWindow[1]))};
}

void UiLayout::Build(const Scene& scene, int width, int height) {
    placements_.clear();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    scale_ = Canvas::ScaleFor(width_, height_);
    std::vector<GameObject*> canvases;
    for (const auto& root : scene.roots()) {
        CollectCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
    });
    const glm::vec2 window(static_cast<float>(width_), static_cast<float>(height_));
    const glm::vec2 half = window / scale_ * 0.5f;
    for (std::size_t c = 0; c < canvases.size(); ++c) {
        if (!canvases[c]->activeInHierarchy()) {
            continue;
        }
        UiPlacement root;
        root.object = canvases[c];
        // Negative y scale turns y-up units into y-down pixels. In a 1280 x 720 window at scale 2,
        // half is (320, 180), and that top-right corner lands at (640 + 640, 360 - 360) = (1280,
        // 0).
        root.toWindow = Translate(window * 0.5f) * Scale({scale_, -scale_});
        root.rectMin = -half;
        root.rectMax = half;
        root.canvasScale = scale_;
        root.canvasIndex = static_cast<int>(c);
        placements_.push_back(root);
        GameObject& canvas = *canvases[c];
        for (std::size_t i = 0; i < canvas.childCount(); ++i) {
            Place(canvas.child(i), root, root.canvasIndex);
        }
    }
}

void UiLayout::Place(GameObject& object, const UiPlacement& parent, int canvasIndex) {
    if (!object.activeSelf() || object.destroyed()) {
        return;
    }
    UiPlacement placed;
    placed.object = &object;
    placed.canvasScale = parent.canvasScale;
    placed.canvasIndex = canvasIndex;
    const glm::vec2 parentSize = parent.rectMax - parent.rectMin;
    const glm::vec2 position(object.localPosition());
    glm::vec2 origin;
    // With anchor and pivot (1, 1), size 200 x 100 and position (-10, -10) in a parent rect
    // reaching (640, 360), the origin is (630, 350) and the rect runs from (-200, -100) to (0, 0).
    if (const auto* rect = object.GetComponent<UiRect>()) {
        origin = parent.rectMin + rect->anchor * parentSize + position;
        placed.rectMin = -rect->pivot * rect->size;
        placed.rectMax = (glm::vec2(1.0f) - rect->pivot) * rect->size;
    } else {
        origin = (parent.rectMin + parent.rectMax) * 0.5f + position;
        placed.rectMin = -parentSize * 0.5f;
        placed.rectMax = parentSize * 0.5f;
    }
    const glm::vec3& scale = object.localScale();
    // Applied right to left: scale and turn act about the pivot at (0, 0), and only then is the
    // object moved to its origin in the parent's space.
    placed.toWindow = parent.toWindow * Translate(origin) * Rotate(object.localEulerAngles().z) *
                      Scale({scale.x, scale.y});
    // Children get the local copy as parent, since a reference into placements_ would dangle when
    // a deeper push_back reallocates it.
    placements_.push_back(placed);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Place(object.child(i), placed, canvasIndex);
    }
}

// The pointer returned is good only until the next Build, which clears the list.
const UiPlacement* UiLayout::Find(const GameObject& object) const {
    for (const UiPlacement& placed : placements_) {
        if (placed.object == &object) {
            return &placed;
        }
    }
    return nullptr;
}

}  // namespace nw
