#include <gtest/gtest.h>

#include "engine/ui/SafeArea.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using uitest::RectSpec;
using uitest::UiFixture;

constexpr float kEps = 1e-3f;

// Only screens taller than 2:1 are taken to have a notch and a home bar when nothing says otherwise.
TEST(SafeInsetsTest, TheDefaultCoversOnlyScreensTallerThanTwoToOne) {
    struct Case {
        Vec2 output;
        SafeInsets insets;
    };
    for (const Case c : {Case{{540, 960}, {}}, Case{{768, 1024}, {}}, Case{{1080, 2160}, {}},
                         Case{{1080, 2340}, {117.0f, 58.5f}}, Case{{0, 0}, {}}}) {
        const SafeInsets insets = DefaultSafeInsets(c.output);
        EXPECT_NEAR(insets.top, c.insets.top, kEps) << c.output.x << "x" << c.output.y;
        EXPECT_NEAR(insets.bottom, c.insets.bottom, kEps) << c.output.x << "x" << c.output.y;
    }
}

class SafeAreaTest : public ::testing::Test, public UiFixture {};

// On a 1080 x 2340 screen with the canvas fitting the width (1.5 pixels a unit) the default bands are
// 78 units at the top and 39 at the bottom: a top row moves down, a bottom row up, a rect stretched
// between both edges shrinks; insets given later (none here) put everything back.
TEST_F(SafeAreaTest, EdgeRowsMoveInAndStretchedRectsShrink) {
    SetScreen(1080, 2340);
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& top = MakeRect("Top", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -13}, {720, 120}});
    GameObject& bottom = MakeRect("Bottom", canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 14}, {720, 116}});
    GameObject& middle =
        MakeRect("Middle", canvas, {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 10}, {720, -240}});
    top.AddComponent<SafeAreaOffset>();
    // These start as top rows (the default edge) and are switched, as a prefab's field would.
    bottom.AddComponent<SafeAreaOffset>().SetEdge(SafeEdge::Bottom);
    middle.AddComponent<SafeAreaOffset>().SetEdge(SafeEdge::Both);
    Frame();
    EXPECT_NEAR(Rect(top).AnchoredY(), -13 - 78, kEps);
    EXPECT_NEAR(Rect(bottom).AnchoredY(), 14 + 39, kEps);
    EXPECT_NEAR(Rect(middle).SizeDelta().y, -240 - 78 - 39, kEps);
    // Its edges: the top one 78 units lower, the bottom one 39 higher.
    EXPECT_NEAR(Rect(middle).AnchoredY(), 10 - 78 / 2.0f + 39 / 2.0f, kEps);

    input.SetSafeInsets(SafeInsets{});
    Frame();
    EXPECT_NEAR(Rect(top).AnchoredY(), -13, kEps);
    EXPECT_NEAR(Rect(bottom).AnchoredY(), 14, kEps);
    EXPECT_NEAR(Rect(middle).SizeDelta().y, -240, kEps);
    EXPECT_NEAR(Rect(middle).AnchoredY(), 10, kEps);
}

}  // namespace
}  // namespace engine
