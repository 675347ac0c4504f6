/*
 * Checks how canvas scaling, anchors, pivots and transforms turn into positions in canvas units,
 * screen pixels and world units. Most tests use the fixture's 1080 x 1920 screen matched by width,
 * which gives 1.5 pixels a unit and a 720 x 1280 canvas with its origin at the centre and y up.
 * They place a rect from a RectSpec, change the screen, the rect or the transform, and read the
 * result back through the other representations. No frame is run, so the values must be resolved
 * on demand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_test_support.h"

namespace engine {
namespace {

using uitest::RectSpec;
using uitest::UiFixture;

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

TEST(CanvasScalerTest, FactorBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float factor;
    };
    // The expected factors imply a 720 x 1280 reference: 1080 / 720 = 1.5 and 1620 / 1280 =
    // 1.265625. At 1080 x 1920 both ratios are 1.5, so the match value has no effect. The half-way
    // case gives about 1.6771, where a plain average would give 1.6875, far outside the tolerance.
    const Case cases[] = {
        {{1080, 1620}, 0.0f, 1.5f},
        {{1080, 1620}, 1.0f, 1.265625f},
        {{1080, 1920}, 0.0f, 1.5f},
        {{1080, 1920}, 1.0f, 1.5f},
        {{1080, 2400}, 0.0f, 1.5f},
        {{1080, 2400}, 1.0f, 1.875f},
        // Half way is the geometric mean of the two ratios, not their average.
        {{1080, 2400}, 0.5f, std::sqrt(1.5f * 1.875f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, CanvasScaler::kDefaultReference, c.match),
                    c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class RectTransformTest : public ::testing::Test, public UiFixture {};

TEST_F(RectTransformTest, CanvasTakesTheScreenDividedByTheScaleFactor) {
    GameObject& canvas = MakeCanvas("Canvas", 0, 0.0f);
    Canvas& c = *canvas.GetComponent<Canvas>();
    ExpectNear(c.CanvasSize(), {720, 1280}, "1080x1920, match width");
    SetScreen(1080, 2400);
    ExpectNear(c.CanvasSize(), {720, 1600}, "1080x2400, match width");
    // Matching the height makes the factor 2400 / 1280 = 1.875, so the width becomes 1080 / 1.875
    // = 576 units.
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    ExpectNear(c.CanvasSize(), {576, 1280}, "1080x2400, match height");
}

// Anchors, pivots and offsets at two screen heights: y of each expected corner is a + b * (half the
// canvas height), so one table serves both.
TEST_F(RectTransformTest, ResolvesStretchAndPointAnchorsAtTwoOutputSizes) {
    struct Corner {
        float x, a, b;
        // For example, a = -80 and b = 1 mean 80 units below the top edge: y is 560 on the
        // 1280-high canvas and 720 on the 1600-high one.
        Vec2 At(float halfHeight) const { return {x, a + b * halfHeight}; }
    };
    struct Case {
        const char* name;
        RectSpec spec;
        Corner lowerLeft;
        Corner upperRight;
    };
    // The size is added to the span between the anchors. The top bar is 720 - 100 = 620 wide, so x
    // runs from -310 to 310; its pivot is on its top edge, 10 below the canvas top, and its 80 of
    // height puts the bottom edge at -90.
    const Case cases[] = {
        {"full stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {-360, 0, -1}, {360, 0, 1}},
        {"stretch with inset",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         {-340, 20, -1},
         {340, -20, 1}},
        {"top-left point", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}}, {-340, -80, 1}, {-240, -30, 1}},
        {"bottom-right point",
         {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 100}},
         {150, 10, -1},
         {350, 110, -1}},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 80}}, {-310, -90, 1}, {310, -10, 1}},
        {"centre point",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {50, 50}},
         {75, 175, 0},
         {125, 225, 0}},
        {"left half", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, {-360, 0, -1}, {0, 0, 1}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    for (const float height : {1920.0f, 2400.0f}) {
        SetScreen(1080, height);
        // Dividing by 1.5 holds at both heights because the canvas matches the width, which stays
        // 1080. The halves are 640 and 800.
        const float half = height / 1.5f * 0.5f;
        for (const Case& c : cases) {
            GameObject& object = MakeRect(c.name, canvas, c.spec);
            // Index 0 is the lower-left corner and index 2 the upper-right one, the diagonal that
            // fixes an unrotated rect.
            const auto corners = Rect(object).CanvasCorners();
            const std::string what = std::string(c.name) + " at height " + std::to_string(height);
            ExpectNear(corners[0], c.lowerLeft.At(half), what + ", lower left");
            ExpectNear(corners[2], c.upperRight.At(half), what + ", upper right");
            scene.DestroyImmediate(object);
        }
    }
}

TEST_F(RectTransformTest, ScreenCornersArePixelsFromTheTopLeft) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& box = MakeRect("Box", canvas, {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}});
    const auto screen = Rect(box).ScreenCorners();
    // Lower-left (-340, 560) in canvas units, times 1.5, from the screen centre with y flipped.
    ExpectNear(screen[0], {30, 120}, "lower left");
    // The canvas point is (-240, 610): (-240 + 360) * 1.5 = 180 and (640 - 610) * 1.5 = 45. The
    // upper corner has the smaller y because pixels count downwards.
    ExpectNear(screen[2], {180, 45}, "upper right");
    const ScreenRect bounds = Rect(box).ScreenBounds();
    EXPECT_NEAR(bounds.w, 150, kEps);
    EXPECT_NEAR(bounds.h, 75, kEps);
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParentsSizeAndKeepTheirAnchoredPosition) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel =
        MakeRect("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    // Anchored to the panel's top-right corner at (200, 150), so its centre lands at (190, 140).
    // At 600 wide the corner moves to x = 300 and the badge to 290, with no write to the badge
    // itself.
    GameObject& badge = MakeRect("Badge", panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20}});
    ExpectNear(Rect(badge).CanvasPosition(), {190, 140}, "badge at the panel's top-right");
    Rect(panel).SetSizeDelta({600, 300});
    ExpectNear(Rect(badge).CanvasPosition(), {290, 140}, "badge follows the wider panel");
    ExpectNear(Rect(badge).AnchoredPosition(), {-10, -10}, "anchored position kept");
    // The Transform carries the pivot's position in the parent's space.
    ExpectNear(badge.GetTransform().LocalPosition().XY(), {290, 140}, "transform local position");
}

TEST_F(RectTransformTest, MovingTheTransformBecomesTheAnchoredPosition) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& label = MakeRect("Label", canvas, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {117, 500}, {100, 40}});
    // A local-position tween, as the screens use them.
    label.GetTransform().SetLocalPosition({-360 + 117, 640 - 42.5f, 0});
    // The anchor point is the canvas's top-left corner, (-360, 640). Subtracting it from the local
    // position (-243, 597.5) leaves (117, -42.5); the starting y of 500 must not survive.
    ExpectNear(Rect(label).AnchoredPosition(), {117, -42.5f}, "after a local move");
    Rect(label).SetAnchoredPosition({0, -100});
    ExpectNear(label.GetTransform().LocalPosition().XY(), {-360, 540}, "after setting the anchored position");
}

TEST_F(RectTransformTest, WorldPositionsOfUiObjectsAreWorldUnitsThroughTheCamera) {
    GameObject& canvas = MakeCanvas("Canvas");
    Canvas& c = *canvas.GetComponent<Canvas>();
    GameObject& text =
        MakeRect("Text", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {10, 10}});
    // 1080 x 1920 with 12.8 units of height: 150 px per unit; 1.5 px per canvas unit: 0.01 units each.
    const Vec3 world = text.GetTransform().Position();
    EXPECT_NEAR(world.x, 1.0f, kEps);
    EXPECT_NEAR(world.y, 2.0f, kEps);
    ExpectNear(c.WorldToCanvas({1.0f, 2.0f, 0.0f}), {100, 200}, "world to canvas");
    ExpectNear(c.CanvasToWorld({100, 200}).XY(), {1, 2}, "canvas to world");
    // Placing a UI object at a monster's world position.
    text.GetTransform().SetPosition({-0.5f, 1.5f, 0.0f});
    // The reverse conversion at 0.01 world units per canvas unit: -0.5 / 0.01 = -50 and 1.5 / 0.01
    // = 150.
    ExpectNear(Rect(text).AnchoredPosition(), {-50, 150}, "placed at a world position");

    // 187.5 px per unit: 0.008 units per canvas unit, once the canvas has seen the new view.
    SetScreen(1080, 2400);
    Rect(text).ForceResolve();
    const Vec3 taller = text.GetTransform().Position();
    // The anchored position (-50, 150) is what persists, so the world position shifts with the
    // view: -50 * 0.008 = -0.4 and 150 * 0.008 = 1.2.
    EXPECT_NEAR(taller.x, -0.4f, kEps);
    EXPECT_NEAR(taller.y, 1.2f, kEps);
}

TEST_F(RectTransformTest, RotationAndScaleComeFromTheTransform) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& bar = MakeRect("Bar", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {200, 20}});
    bar.GetTransform().SetLocalRotation(90);
    bar.GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f});
    // Corners keep their identity in the rect's own frame. Scaling comes first, giving local
    // corners (0, -10) and (100, 10); the quarter turn maps (x, y) to (-y, x), so the lower-left
    // one ends up on the right at (10, 0).
    const auto corners = Rect(bar).CanvasCorners();
    // 200 wide from its left-middle pivot, halved, turned a quarter counter-clockwise: it points up.
    ExpectNear(corners[0], {10, 0}, "lower left");
    ExpectNear(corners[2], {-10, 100}, "upper right");
    // The second point would lie inside the bar if its rotation were ignored, so the pair shows
    // that hit testing uses the turned shape.
    EXPECT_TRUE(Rect(bar).ContainsScreenPoint(Screen(canvas, {0, 90})));
    EXPECT_FALSE(Rect(bar).ContainsScreenPoint(Screen(canvas, {90, 0})));
}

}  // namespace
}  // namespace engine
