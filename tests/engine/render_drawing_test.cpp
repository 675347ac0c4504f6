/*
 * Draws through a RenderContext into an offscreen output and reads single pixels back to see where
 * the paint landed. Each test gives a Painter component a lambda; the drawing happens when the
 * fixture runs a frame, so pixels and captured results are read only after that. The tests cover
 * partial fills, nested clip rectangles, and rotated quads with text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/RenderContext.h"
#include "engine/render/ScreenLayer.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render_test::Painter;
using render_test::RenderFixture;

// All three channels must be high, so the pure red or blue used elsewhere does not pass for white;
// 240 rather than 255 leaves room for small rounding differences.
bool IsWhite(const render_test::Rgba& p) {
    return p.r > 240 && p.g > 240 && p.b > 240;
}

// The square spans 50 to 150 on both axes. Probes at 70 and 130 lie 20 px inside its edges and 30
// px from its centre lines, so soft edges along a cut cannot sway the result.
TEST(RenderDrawing, FillsKeepThePartTheirMethodSays) {
    // A 100 x 100 white square centred on (100, 100) of a 200 x 200 output; probes at its quadrants.
    struct Case {
        const char* what;
        ImageFill fill;
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    // Radial fills sweep from the middle of the named side. A quarter clockwise from the bottom
    // runs from six o'clock to nine and covers the bottom-left quadrant; three quarters clockwise
    // from the top leaves only the top-left empty.
    const Case cases[] = {
        {"horizontal half from the left",
         {FillMethod::Horizontal, FillOrigin::Left, 0.5f},
         true,
         false,
         true,
         false},
        {"horizontal half from the right",
         {FillMethod::Horizontal, FillOrigin::Right, 0.5f},
         false,
         true,
         false,
         true},
        {"vertical half from the bottom",
         {FillMethod::Vertical, FillOrigin::Bottom, 0.5f},
         false,
         false,
         true,
         true},
        {"vertical half from the top",
         {FillMethod::Vertical, FillOrigin::Top, 0.5f},
         true,
         true,
         false,
         false},
        {"radial quarter from the bottom, clockwise",
         {FillMethod::Radial360, FillOrigin::Bottom, 0.25f, true},
         false,
         false,
         true,
         false},
        {"radial quarter from the bottom, counter-clockwise",
         {FillMethod::Radial360, FillOrigin::Bottom, 0.25f, false},
         false,
         false,
         false,
         true},
        {"radial three quarters from the top, clockwise",
         {FillMethod::Radial360, FillOrigin::Top, 0.75f, true},
         false,
         true,
         true,
         true},
        {"radial full", {FillMethod::Radial360, FillOrigin::Left, 1.0f}, true, true, true, true},
        {"nothing", {FillMethod::Radial360, FillOrigin::Left, 0.0f}, false, false, false, false},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps an earlier case's object from painting over this one.
        RenderFixture fx;
        fx.GetScene().CreateObject("ui").AddComponent<Painter>([&](RenderContext& ctx) {
            TextureDraw draw;
            draw.position = {100, 100};
            draw.size = {100, 100};
            ctx.DrawTextureFilled(ctx.GetSprite("white", 100, 100).view.texture, draw, c.fill);
        });
        fx.Frame();
        EXPECT_EQ(IsWhite(fx.Pixel(70, 70)), c.topLeft) << c.what;
        EXPECT_EQ(IsWhite(fx.Pixel(130, 70)), c.topRight) << c.what;
        EXPECT_EQ(IsWhite(fx.Pixel(70, 130)), c.bottomLeft) << c.what;
        EXPECT_EQ(IsWhite(fx.Pixel(130, 130)), c.bottomRight) << c.what;
    }
}

TEST(RenderDrawing, ClipStackIntersectsAndRestores) {
    RenderFixture fx;
    ScreenRect nested;
    fx.GetScene().CreateObject("ui").AddComponent<Painter>([&](RenderContext& ctx) {
        ctx.PushClip({0, 0, 100, 200});
        ctx.PushClip({50, 0, 100, 100});
        // The clip is in force only while drawing, so it is copied out here and checked after the
        // frame. {0, 0, 100, 200} and {50, 0, 100, 100} share x 50 to 100 and y 0 to 100.
        nested = ctx.CurrentClip();
        ctx.FillRect({0, 0, 200, 200}, Color::White());
        ctx.PopClip();
        // This strip lies wholly below the inner clip, so it shows only if the pop brought the
        // outer clip back.
        ctx.FillRect({0, 150, 200, 50}, Color(1, 0, 0));
        ctx.PopClip();
        ctx.FillRect({190, 190, 10, 10}, Color(0, 0, 1));
    });
    fx.Frame();
    EXPECT_FLOAT_EQ(nested.x, 50);
    EXPECT_FLOAT_EQ(nested.w, 50);
    EXPECT_FLOAT_EQ(nested.h, 100);
    EXPECT_TRUE(IsWhite(fx.Pixel(75, 50)));    // inside both clips
    EXPECT_FALSE(IsWhite(fx.Pixel(25, 50)));   // outside the inner clip
    EXPECT_FALSE(IsWhite(fx.Pixel(125, 50)));  // outside the outer clip
    EXPECT_GT(fx.Pixel(50, 175).r, 240);       // the outer clip again
    EXPECT_LT(fx.Pixel(150, 175).r, 100);
    EXPECT_GT(fx.Pixel(195, 195).b, 240);  // no clip at all
}

TEST(RenderDrawing, RotatedTintedQuadsAndTextLandOnScreen) {
    RenderFixture fx;
    fx.GetScene().CreateObject("ui").AddComponent<Painter>([&](RenderContext& ctx) {
        TextureDraw bar;
        bar.position = {100, 100};
        bar.size = {160, 20};
        bar.rotation = 90;
        bar.color = Color(0, 1, 0);
        // With no texture the quad is filled with its plain colour.
        ctx.DrawTexture(nullptr, bar);
        TextStyle style;
        style.pixelSize = 40;
        style.color = Color(1, 1, 0);
        const TextureView text = ctx.GetText("Hi", style);
        TextureDraw label;
        label.position = {0, 0};
        label.pivot = {0, 0};
        label.size = {static_cast<float>(text.width), static_cast<float>(text.height)};
        ctx.DrawTexture(text.texture, label);
    });
    fx.Frame();
    // Turned upright: covers (100, 30) but not (170, 100).
    EXPECT_GT(fx.Pixel(100, 30).g, 240);
    // Unrotated, the bar would span x 20 to 180 and y 90 to 110 and cover this point; turned, it
    // spans x 90 to 110 and y 20 to 180.
    EXPECT_LT(fx.Pixel(170, 100).g, 100);
    // Counts pixels instead of probing one, since the exact glyph shapes depend on the font. The
    // green bar starts at x = 90, outside the counted area, and has no red to pass the test.
    int yellow = 0;
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 60; ++x) yellow += fx.Pixel(x, y).r > 200 && fx.Pixel(x, y).g > 200;
    EXPECT_GT(yellow, 100);
}

}  // namespace
}  // namespace engine
