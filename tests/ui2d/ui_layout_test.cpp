// Where UI objects land for a window: corner anchors stay in their corners at any size and
// aspect, the canvas scales uniformly, pops and turns move what the pointer hits.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/core/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/core/UiLayout.h"
#include "platform/core/UiRect.h"

namespace nw::test {
namespace {

// Builds small object trees under a Canvas, lays them out with UiLayout for a given window size,
// and compares the resulting placements with window positions worked out by hand. Tree supplies
// the scene and one canvas, and its Add places a sized, anchored rect under that canvas or under a
// given parent. Positions go in as canvas units with y up and come out as window pixels with y
// down, so the sign of y flips between input and expectation. Each test sets up its objects before
// calling Build, and calls it again after changing them.
struct Tree {
    Services services;
    Scene scene{services};
    GameObject& canvas = scene.CreateObject("Canvas");
    Tree() { canvas.AddComponent<Canvas>(); }

    // The position is an offset from the anchor point on the parent, not from the parent's centre.
    // With no parent given, the object goes directly under the canvas.
    GameObject& Add(const char* name, glm::vec2 size, glm::vec2 anchor, glm::vec2 position,
                    GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent ? parent : &canvas);
        object.AddComponent<UiRect>(size, anchor);
        object.SetLocalPosition({position.x, position.y, 0.0f});
        return object;
    }
};

// A window size with the canvas scale expected for it, which is the smaller of width / 1280 and
// height / 720.
struct WindowCase {
    int width;
    int height;
    float scale;
};

class CanvasScaleTest : public ::testing::TestWithParam<WindowCase> {};

// Worked through for 2400x1080 at scale 1.5: the top-left rect is centred at (105, 60) and the
// bottom-right one at (2400 - 105, 1080 - 60) = (2295, 1020).
TEST_P(CanvasScaleTest, CornerAnchoredRectsKeepTheirOffsetFromTheirCornerInScaledUnits) {
    const WindowCase window = GetParam();
    Tree tree;
    // 100x50 units, pinned 70 right of and 40 below the top-left corner, and the mirror image
    // at the bottom-right.
    GameObject& topLeft = tree.Add("TopLeft", {100, 50}, UiRect::kTopLeft, {70, -40});
    GameObject& bottomRight = tree.Add("BottomRight", {100, 50}, UiRect::kBottomRight, {-70, 40});
    GameObject& centre = tree.Add("Centre", {200, 100}, UiRect::kCentre, {0, 0});
    UiLayout layout;
    layout.Build(tree.scene, window.width, window.height);
    const float s = window.scale;
    // Fatal on failure, because every corner offset below is multiplied by this scale.
    ASSERT_FLOAT_EQ(layout.scale(), s);
    const glm::vec2 w(static_cast<float>(window.width), static_cast<float>(window.height));

    const UiPlacement* tl = layout.Find(topLeft);
    ASSERT_NE(tl, nullptr);
    EXPECT_NEAR(tl->WindowCentre().x, 70.0f * s, 1e-3f);
    EXPECT_NEAR(tl->WindowCentre().y, 40.0f * s, 1e-3f);  // window y grows downwards
    const auto corners = tl->Corners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 100.0f * s, 1e-3f);
    // Corner 0 is the bottom-left and corner 2 the top-right. With y growing downwards the bottom
    // has the larger y, so this order gives a positive height.
    EXPECT_NEAR(corners[0].y - corners[2].y, 50.0f * s, 1e-3f);

    const UiPlacement* br = layout.Find(bottomRight);
    ASSERT_NE(br, nullptr);
    EXPECT_NEAR(br->WindowCentre().x, w.x - 70.0f * s, 1e-3f);
    EXPECT_NEAR(br->WindowCentre().y, w.y - 40.0f * s, 1e-3f);

    const UiPlacement* c = layout.Find(centre);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->WindowCentre().x, w.x / 2.0f, 1e-3f);
    EXPECT_NEAR(c->WindowCentre().y, w.y / 2.0f, 1e-3f);
}

// The cases make each side the limit in turn. 2400x1080 gives 1.875 and 1.5, so the height
// decides; 720x1280 gives 0.5625 and about 1.78, so the width decides.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaleTest,
                         ::testing::Values(WindowCase{1280, 720, 1.0f},
                                           WindowCase{1920, 1080, 1.5f},
                                           WindowCase{2400, 1080, 1.5f},    // a phone held sideways
                                           WindowCase{720, 1280, 0.5625f},  // and upright
                                           WindowCase{640, 720, 0.5f}));

TEST(UiLayout, ObjectsWithoutARectCoverTheirParentAndChildrenAnchorInsideIt) {
    Tree tree;
    GameObject& panel = tree.Add("Panel", {400, 200}, UiRect::kCentre, {100, 0});
    GameObject& group = tree.scene.CreateObject("Group", &panel);  // no UiRect
    // The anchor is resolved against Group, which has to pass on the panel's full area. If Group
    // counted as a point at the panel's centre, this would land at (730, 370) instead.
    GameObject& corner = tree.Add("Corner", {20, 20}, UiRect::kTopRight, {-10, -10}, &group);
    UiLayout layout;
    layout.Build(tree.scene, 1280, 720);
    const UiPlacement* placed = layout.Find(corner);
    ASSERT_NE(placed, nullptr);
    // Panel spans x 540..940, y 260..460 in the window; the corner sits 10 in from its top-right.
    EXPECT_NEAR(placed->WindowCentre().x, 930.0f, 1e-3f);
    EXPECT_NEAR(placed->WindowCentre().y, 270.0f, 1e-3f);
}

TEST(UiLayout, HiddenObjectsAndTheirChildrenAreLeftOut) {
    Tree tree;
    GameObject& panel = tree.Add("Panel", {400, 200}, UiRect::kCentre, {0, 0});
    GameObject& child = tree.Add("Child", {10, 10}, UiRect::kCentre, {0, 0}, &panel);
    // Only the panel is switched off; the child must drop out because its parent is hidden.
    panel.SetActive(false);
    UiLayout layout;
    layout.Build(tree.scene, 1280, 720);
    EXPECT_EQ(layout.Find(panel), nullptr);
    EXPECT_EQ(layout.Find(child), nullptr);
    EXPECT_EQ(layout.placements().size(), 1u);  // the canvas itself
}

TEST(UiLayout, APopScalesTheRectAboutItsPivotAndAHitFollowsIt) {
    Tree tree;
    GameObject& label = tree.Add("Label", {100, 40}, UiRect::kCentre, {0, 0});
    UiLayout layout;
    layout.Build(tree.scene, 1280, 720);
    const glm::vec2 justOutside(640.0f + 70.0f, 360.0f);  // 70 px right of centre; half-width 50
    EXPECT_FALSE(layout.Find(label)->Contains(justOutside));

    label.SetLocalScale({1.8f, 1.8f, 1.0f});
    // The layout is built again to take in the new scale. The half-width is now 50 * 1.8 = 90, so
    // the point 70 px from the centre falls inside.
    layout.Build(tree.scene, 1280, 720);
    EXPECT_TRUE(layout.Find(label)->Contains(justOutside));
    const auto corners = layout.Find(label)->Corners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 180.0f, 1e-3f);
    // The pivot is the middle of the rect, so growing must not shift the centre.
    EXPECT_NEAR(layout.Find(label)->WindowCentre().x, 640.0f, 1e-3f);
}

TEST(UiLayout, ATurnAboutZIsCounterClockwiseOnScreenAndTheInverseMapsBack) {
    Tree tree;
    GameObject& dial = tree.Add("Dial", {100, 100}, UiRect::kCentre, {0, 0});
    // Sits 30 units above the dial's centre as its child, so the dial's turn carries it round to
    // 30 units on the right: 640 + 30 = 670, with y back at 360.
    GameObject& needle = tree.Add("Needle", {4, 40}, UiRect::kCentre, {0, 30}, &dial);
    dial.SetLocalEulerAngles({0.0f, 0.0f, -90.0f});  // a quarter turn clockwise
    UiLayout layout;
    layout.Build(tree.scene, 1280, 720);
    const UiPlacement* placed = layout.Find(needle);
    ASSERT_NE(placed, nullptr);
    // Up from the dial's centre turns to the right on screen.
    EXPECT_NEAR(placed->WindowCentre().x, 670.0f, 1e-3f);
    EXPECT_NEAR(placed->WindowCentre().y, 360.0f, 1e-3f);
    // Sends a point through the turned placement to the window and back. Its coordinates differ in
    // size and sign, so swapped axes or a lost sign would show up.
    const auto back = placed->LocalPoint(placed->WindowPoint({1.5f, -7.0f}));
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, 1.5f, 1e-3f);
    EXPECT_NEAR(back->y, -7.0f, 1e-3f);
}

// A scale of zero cannot be inverted, so no window point maps back into the rect and even its
// exact centre must miss. The object still has a placement, since Find is dereferenced here.
TEST(UiLayout, ASquashedObjectHitsNothing) {
    Tree tree;
    GameObject& icon = tree.Add("Icon", {100, 100}, UiRect::kCentre, {0, 0});
    icon.SetLocalScale({0.0f, 0.0f, 1.0f});
    UiLayout layout;
    layout.Build(tree.scene, 1280, 720);
    EXPECT_FALSE(layout.Find(icon)->Contains({640.0f, 360.0f}));
}

TEST(UiLayout, CanvasesDrawInSortOrderThenSceneOrder) {
    Services services;
    Scene scene(services);
    // Created first but given the higher sort order, so plain scene order would put it first and
    // fail the test.
    GameObject& top = scene.CreateObject("Top");
    top.AddComponent<Canvas>().sortOrder = 2;
    GameObject& bottom = scene.CreateObject("Bottom");
    bottom.AddComponent<Canvas>().sortOrder = 0;
    UiLayout layout;
    layout.Build(scene, 800, 600);
    ASSERT_EQ(layout.placements().size(), 2u);
    // Placements are listed in drawing order, so the last entry is the one drawn on top.
    EXPECT_EQ(layout.placements()[0].object, &bottom);
    EXPECT_EQ(layout.placements()[1].object, &top);
}

}  // namespace
}  // namespace nw::test
