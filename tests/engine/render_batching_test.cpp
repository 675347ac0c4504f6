#include <gtest/gtest.h>

#include <functional>

#include "engine/render/RenderContext.h"
#include "engine/render/ScreenLayer.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render_test::Painter;
using render_test::RenderFixture;

TextureDraw At(float x, float y, Color color = Color::White()) {
    TextureDraw draw;
    draw.position = {x, y};
    draw.size = {40, 40};
    draw.pivot = {0, 0};
    draw.color = color;
    return draw;
}

// Draw calls of one frame of `paint`, batched or not, and the frame's pixels at a few points.
struct Drawn {
    long long calls = 0;
    render_test::Rgba red, green, tinted, fill, clipped;
};

Drawn DrawOnce(bool batching, const std::function<void(RenderContext&)>& paint) {
    RenderFixture fx;
    fx.Context().SetBatching(batching);
    fx.GetScene().CreateObject("ui").AddComponent<Painter>(paint);
    fx.Frame();  // rasters made
    const long long before = fx.Context().Stats().drawCalls;
    fx.Frame();
    return {fx.Context().Stats().drawCalls - before,
            fx.Pixel(20, 20),
            fx.Pixel(70, 20),
            fx.Pixel(120, 20),
            fx.Pixel(20, 120),
            fx.Pixel(170, 120)};
}

TEST(RenderBatching, SameTextureDrawsShareACallAndLookTheSame) {
    const auto paint = [](RenderContext& ctx) {
        SDL_Texture* red = ctx.GetSprite("red", 40, 40).view.texture;
        SDL_Texture* green = ctx.GetSprite("green", 40, 40).view.texture;
        ctx.DrawTexture(red, At(0, 0));
        ctx.DrawTexture(red, At(100, 0, Color(1, 1, 1, 0.5f)));  // same texture, its own tint
        ctx.DrawTexture(green, At(50, 0));                       // another texture: a new batch
        // Batched, a plain fill is drawn through a white texture: its colour must come out the same.
        ctx.FillRect({0, 100, 40, 40}, Color(0.2f, 0.6f, 1.0f));
        ctx.FillRect({50, 100, 40, 40}, Color::White());  // fills batch with fills
        ctx.PushClip({150, 100, 50, 50});                 // a clip ends the batch
        ctx.DrawTexture(red, At(150, 100));
        ctx.PopClip();
    };
    const Drawn plain = DrawOnce(false, paint);
    const Drawn batched = DrawOnce(true, paint);
    EXPECT_EQ(plain.calls, 6);
    // red twice, green, the two fills, the clipped red.
    EXPECT_EQ(batched.calls, 4);
    for (const auto& [a, b] : {std::pair{plain.red, batched.red},
                               {plain.green, batched.green},
                               {plain.tinted, batched.tinted},
                               {plain.fill, batched.fill},
                               {plain.clipped, batched.clipped}}) {
        EXPECT_NEAR(a.r, b.r, 2);
        EXPECT_NEAR(a.g, b.g, 2);
        EXPECT_NEAR(a.b, b.b, 2);
    }
    EXPECT_GT(batched.red.r, 240);
    EXPECT_GT(batched.green.g, 240);
    EXPECT_GT(batched.clipped.r, 240);
    EXPECT_NEAR(batched.fill.g, 153, 2);
    EXPECT_NEAR(batched.fill.b, 255, 2);
}

}  // namespace
}  // namespace engine
