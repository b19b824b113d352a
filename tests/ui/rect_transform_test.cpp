/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a
 * rectangle, and the way back from a moved or resized rectangle to those values. The expected
 * numbers are worked out by hand for an 800 x 600 screen, with the canvas centre at (400, 300) and
 * y pointing up. Changes within the tree are read straight away, while a new screen size or scaler
 * setting is followed by a canvas update or a frame first.
 */
#include <cmath>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using RectTransformTest = UiTest;

struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedInParent;  // the child's rect in the parent's space
};

// Parent: 400 x 300 centred on the canvas, pivot in the middle, so its rect runs from
// (-200, -150) to (200, 150).
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    // Size is the span between the anchors plus sizeDelta. The pivot lands at its own fraction of
    // that span, moved by anchoredPosition. For "stretched, 20 smaller, moved right" the width is
    // 400 - 20 = 380 and the pivot is at x = 5, so the left edge is 5 - 190 = -185. For "pivot
    // right" between 25% and 75% the anchors are at -100 and 100, so the pivot is at 100 and the
    // left edge at 100 - 200 = -100.
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         Rect(-50, -25, 100, 50)},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -20},
         {100, 50},
         Rect(-20, -45, 100, 50)},
        {"bottom-left corner, pivot at its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 5},
         {60, 40},
         Rect(-190, -145, 60, 40)},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {60, 40},
         Rect(130, 100, 60, 40)},
        {"top-right corner, centre pivot",
         {1, 1},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {60, 40},
         Rect(170, 130, 60, 40)},
        {"stretched across",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         Rect(-200, -150, 400, 300)},
        {"stretched, 20 smaller, moved right",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 0},
         {-20, -20},
         Rect(-185, -140, 380, 280)},
        {"stretched horizontally at the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 50},
         Rect(-200, 100, 400, 50)},
        {"left half, pivot left",
         {0, 0},
         {0.5f, 1},
         {0, 0.5f},
         {0, 0},
         {0, 0},
         Rect(-200, -150, 200, 300)},
        {"anchored between 25% and 75%, pivot right",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {1, 0.5f},
         {0, 0},
         {0, 20},
         Rect(-100, -10, 200, 20)},
    };
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Make("Parent", canvas->transform(), {0, 0}, {400, 300});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new child for each case, destroyed at the end of the loop, so no values carry over to
        // the next one.
        RectTransform* rt = Make("Child", parent, {}, {});
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchoredPosition);
        Rect r = rt->rect();
        Vector3 lp = rt->localPosition();
        EXPECT_NEAR(r.width, c.expectedInParent.width, kEps);
        EXPECT_NEAR(r.height, c.expectedInParent.height, kEps);
        // The local position is the pivot in the parent's space and the rect is relative to the
        // pivot, so their sum is the edge in the parent's space.
        EXPECT_NEAR(lp.x + r.xMin(), c.expectedInParent.xMin(), kEps);
        EXPECT_NEAR(lp.y + r.yMin(), c.expectedInParent.yMin(), kEps);
        // The pivot is the origin of the element's own space.
        EXPECT_NEAR(r.xMin(), -c.pivot.x * r.width, kEps);
        EXPECT_NEAR(r.yMin(), -c.pivot.y * r.height, kEps);
        Object::DestroyImmediate(rt->gameObject());
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Make("Parent", canvas->transform(), {0, 0}, {400, 300});
    RectTransform* rt = Make("Panel", parent, {}, {});
    // The arguments are margins: left and bottom, then right and top. The upper offsets therefore
    // come out negative, and the size is 400 - 10 - 30 by 300 - 20 - 40.
    rt->StretchToParent({10, 20}, {30, 40});
    EXPECT_NEAR(rt->offsetMin().x, 10, kEps);
    EXPECT_NEAR(rt->offsetMin().y, 20, kEps);
    EXPECT_NEAR(rt->offsetMax().x, -30, kEps);
    EXPECT_NEAR(rt->offsetMax().y, -40, kEps);
    EXPECT_NEAR(rt->rect().width, 360, kEps);
    EXPECT_NEAR(rt->rect().height, 240, kEps);

    rt->setOffsetMin({50, 20});
    // The left edge moved in from 10 to 50, which leaves 400 - 50 - 30.
    EXPECT_NEAR(rt->rect().width, 320, kEps);
    EXPECT_NEAR(rt->offsetMax().x, -30, kEps);  // the right edge stayed
    // Corner 0 is the bottom left and corner 2 the top right, in screen pixels.
    auto c = rt->worldCorners();
    // Canvas centre is at (400, 300) on screen; the parent's left edge at 200.
    EXPECT_NEAR(c[0].x, 200 + 50, kEps);
    EXPECT_NEAR(c[2].x, 600 - 30, kEps);
    EXPECT_NEAR(c[2].y, 450 - 40, kEps);

    rt->setOffsetMax({-10, -10});
    // The reverse case: setting the upper offset must leave the lower one at 50.
    EXPECT_NEAR(rt->offsetMin().x, 50, kEps);
    EXPECT_NEAR(rt->worldCorners()[2].x, 600 - 10, kEps);
}

TEST_F(RectTransformTest, NestedElementsComposeTheirPlacementsAndScales) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Make("Panel", canvas->transform(), {100, 50}, {300, 200});
    // Applies around the panel's centre pivot and reaches both the size and the position of what
    // is inside.
    panel->setLocalScale({2, 2, 1});
    RectTransform* row = Make("Row", panel, {}, {});
    row->SetAnchors({0, 1}, {1, 1});
    row->setPivot({0.5f, 1});
    // Stretched across the panel's 300 units and 20 narrower; the height is a plain 40, hanging
    // from the top edge.
    row->setSizeDelta({-20, 40});
    RectTransform* icon = Make("Icon", row, {}, {20, 20});
    // Tied to the middle of the row's left edge, with the pivot on the icon's own left edge, so x
    // = 5 is the gap between the two.
    icon->SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->setPivot({0, 0.5f});
    icon->setAnchoredPosition({5, 0});

    // Panel centre on screen: (400 + 100, 300 + 50); its top edge 100 units up, scaled by 2.
    auto c = icon->worldCorners();
    // Half of 280 is 140, doubled by the scale: 500 - 280 = 220. The icon then runs from 230 to
    // 270.
    float rowLeft = 500 - 2 * 140;               // the row is 280 wide
    EXPECT_NEAR(c[0].x, rowLeft + 2 * 5, kEps);  // 5 in from the row's left edge
    EXPECT_NEAR(c[2].x, rowLeft + 2 * 25, kEps);
    // Gives 510. The icon is 20 high, so its corners lie 10 * 2 above and below, at 530 and 490.
    float rowMiddle = 350 + 2 * (100 - 20);  // 20 below the panel's top edge
    EXPECT_NEAR(c[0].y, rowMiddle - 2 * 10, kEps);
    EXPECT_NEAR(c[1].y, rowMiddle + 2 * 10, kEps);
}

TEST_F(RectTransformTest, ScreenResizeKeepsAnchoredPositionsAndStretchesStretchedChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* corner = Make("TopRight", canvas->transform(), {-20, -10}, {50, 30});
    // Set after Make has given the position; the -20, -10 from there are kept and now count from
    // the top-right corner.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    RectTransform* bar = Make("Bar", canvas->transform(), {}, {});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->setPivot({0.5f, 0});
    // 40 narrower than the canvas with a centred pivot, which leaves 20 free on either side.
    bar->setSizeDelta({-40, 60});
    RectTransform* middle = Make("Middle", canvas->transform(), {30, 40}, {10, 10});

    // Both directions change, one growing and one shrinking, so a mix-up of the axes would show.
    Screen::SetSize(1000, 500);
    Canvas::ForceUpdateCanvases();

    EXPECT_EQ(corner->anchoredPosition(), Vector2(-20, -10));
    auto c = corner->worldCorners();
    EXPECT_NEAR(c[2].x, 1000 - 20, kEps);
    EXPECT_NEAR(c[2].y, 500 - 10, kEps);
    EXPECT_NEAR(bar->rect().width, 1000 - 40, kEps);
    EXPECT_NEAR(bar->worldCorners()[0].x, 20, kEps);
    // Middle kept its centre anchors, so it follows the new centre at (500, 250).
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(middle).x, 500 + 30, kEps);
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(middle).y, 250 + 40, kEps);
}

TEST_F(RectTransformTest, CanvasFollowsTheScreenInFramesToo) {
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = Make("Bar", canvas->transform(), {}, {});
    bar->StretchToParent();
    // Lets the canvas settle at the old size first, so the second frame has a real change to
    // notice.
    Frames(1);
    Screen::SetSize(640, 480);
    Frames(1);
    EXPECT_NEAR(bar->rect().width, 640, kEps);
    EXPECT_NEAR(bar->rect().height, 480, kEps);
}

TEST_F(RectTransformTest, MovingByLocalPositionUpdatesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Make("Parent", canvas->transform(), {0, 0}, {400, 300});
    RectTransform* rt = Make("Child", parent, {}, {20, 20});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->setAnchoredPosition({10, 10});
    // Sets the world position. Counted from the anchor at the parent's bottom-left corner, its
    // centre is (200, 150).
    rt->setPosition({400, 300, 0});  // the parent's centre on screen
    EXPECT_NEAR(rt->anchoredPosition().x, 200, kEps);
    EXPECT_NEAR(rt->anchoredPosition().y, 150, kEps);
    // And the new anchored position is what a parent resize keeps.
    parent->setSizeDelta({200, 100});
    // The parent is now 200 wide with its left edge at -100. The anchored 200 stays, so the child
    // ends up right of the parent's edge, at 100.
    EXPECT_NEAR(rt->localPosition().x, -100 + 200, kEps);
}

TEST_F(RectTransformTest, SizingHelpersWorkAgainstTheCurrentAnchors) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Make("Parent", canvas->transform(), {0, 0}, {400, 300});
    RectTransform* rt = Make("Child", parent, {}, {});
    // The anchors span half of the width, 200, and the full height, 300.
    rt->SetAnchors({0.25f, 0}, {0.75f, 1});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_NEAR(rt->rect().width, 300, kEps);
    EXPECT_NEAR(rt->sizeDelta().x, 100, kEps);  // 200 come from the anchors
    // Smaller than the anchors' span, so the size delta has to turn negative here.
    EXPECT_NEAR(rt->rect().height, 100, kEps);

    // One axis per call. The corners are read after both, so the second call must also leave the
    // first one's result alone.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 70);
    auto c = rt->worldCorners();
    EXPECT_NEAR(c[2].y, 450 - 15, kEps);
    // 15 inset plus 40 height puts the bottom edge 55 below the parent's top.
    EXPECT_NEAR(c[0].y, 450 - 55, kEps);
    EXPECT_NEAR(c[2].x, 600 - 5, kEps);
    EXPECT_NEAR(c[0].x, 600 - 75, kEps);
}

TEST_F(RectTransformTest, ViewportPointsMapToCentreAnchoredPositionsOnAScaledCanvas) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1280, 720});
    // A match of 1 uses the height ratio alone, which makes the canvas 960 x 720 units on the 800
    // x 600 screen.
    scaler->setMatchWidthOrHeight(1);
    Canvas::ForceUpdateCanvases();
    // The positions below make no sense at another scale, so the test stops here if it is wrong.
    ASSERT_NEAR(canvas->scaleFactor(), 600.0f / 720.0f, 1e-5f);

    RectTransform* marker = Make("Marker", canvas->transform(), {}, {10, 10});
    for (Vector2 v : {Vector2(0.5f, 0.5f), Vector2(0.1f, 0.9f), Vector2(0.75f, 0.2f)}) {
        Vector2 size = canvas->size();
        // Viewport coordinates run from 0 to 1 from the bottom left, anchored ones from the
        // centre. For (0.1, 0.9) this gives (96 - 480, 648 - 360) = (-384, 288), which on screen
        // is (80, 540).
        marker->setAnchoredPosition({v.x * size.x - size.x / 2, v.y * size.y - size.y / 2});
        Vector2 at = RectTransformUtility::ScreenCenter(marker);
        EXPECT_NEAR(at.x, v.x * 800, 1e-2f);
        EXPECT_NEAR(at.y, v.y * 600, 1e-2f);
        // The library's own conversion has to agree with the formula above.
        EXPECT_EQ(canvas->ViewportToCanvasPosition(v), marker->anchoredPosition());
    }
}

TEST_F(RectTransformTest, ReparentingWithoutKeepingWorldKeepsTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = Make("A", canvas->transform(), {-100, 0}, {100, 100});
    RectTransform* b = Make("B", canvas->transform(), {100, 0}, {300, 300});
    RectTransform* item = Make("Item", a, {10, 0}, {20, 20});
    // Tied to the middle of the right edge, so the width of the parent matters and the two parents
    // give different places.
    item->SetAnchors({1, 0.5f}, {1, 0.5f});
    // The item jumps on screen: it was 10 right of A's edge at 350 and is now 10 right of B's edge
    // at 650.
    item->SetParent(b, false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 0));
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(item).x, 400 + 100 + 150 + 10, kEps);
    // Keeping the world position re-derives the anchored one instead.
    item->SetParent(a, true);
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(item).x, 660, kEps);
    // A's right edge is at 350, so staying at 660 takes an anchored x of 310.
    EXPECT_NEAR(item->anchoredPosition().x, 660 - (300 + 50), kEps);
}

}  // namespace
}  // namespace ui_test
