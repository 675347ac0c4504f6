#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/TextCache.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render_test::Painter;
using render_test::RenderFixture;

// The last frame's pixels, as 0xAARRGGBB.
std::vector<Uint32> FramePixels(RenderFixture& fx) {
    SDL_Surface* s = fx.GetRenderer().OffscreenSurface();
    std::vector<Uint32> pixels;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            pixels.push_back(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
    SDL_UnlockSurface(s);
    return pixels;
}

int ChannelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

TEST(RenderGlyphRun, ANumberFromTheAtlasHasThePixelsOfTheWholeLine) {
    TextStyle plain;
    plain.pixelSize = 24;
    TextStyle bold;
    bold.font = FontFace::Bold;
    bold.pixelSize = 40;
    bold.color = Color::FromRgb(0xFFB21F);
    TextStyle outlined = bold;
    outlined.pixelSize = 27;
    outlined.color = Color::White();
    outlined.outlinePixels = 2;
    outlined.outlineColor = Color::FromRgb(0x2B1B33);
    TextStyle small;
    small.pixelSize = 13;
    small.outlinePixels = 1;
    struct Case {
        const char* text;
        const TextStyle* style;
    };
    const Case cases[] = {
        {"1234567890", &plain}, {"-125", &bold},   {"12/40", &outlined}, {"99,999", &small},
        {"x2", &outlined},      {"+15 %", &plain}, {"1:07", &bold},      {"11111", &small},
    };
    for (const Case& c : cases) {
        RenderFixture fx(400, 80);
        bool asRun = false;
        bool served = false;
        GlyphRun run;
        fx.GetScene().CreateObject("ui").AddComponent<Painter>([&](RenderContext& ctx) {
            ctx.FillRect({0, 0, 400, 80}, Color::FromRgb(0x3050A0));
            if (!asRun) {
                const TextureView view = ctx.GetText(c.text, *c.style);
                TextureDraw draw;
                draw.position = {10, 10};
                draw.size = {static_cast<float>(view.width), static_cast<float>(view.height)};
                draw.pivot = {0, 0};
                ctx.DrawTexture(view.texture, draw);
                return;
            }
            served = ctx.GetGlyphRun(c.text, *c.style, run);
            for (int i = 0; i < run.count; ++i) {
                const GlyphQuad& g = run.glyphs[static_cast<std::size_t>(i)];
                const float x = 10 + g.rect.x;
                const float y = 10 + g.rect.y;
                ctx.DrawQuad(run.texture,
                             {Vec2{x, y}, {x + g.rect.w, y}, {x + g.rect.w, y + g.rect.h}, {x, y + g.rect.h}},
                             g.uv, Color::White());
            }
        });
        fx.Frame();
        const std::vector<Uint32> line = FramePixels(fx);
        const Vec2 size = fx.Context().MeasureText(c.text, *c.style);
        asRun = true;
        // Inside frames a new atlas fills over a few of them.
        for (int frame = 0; frame < 8 && !served; ++frame) fx.Frame();
        ASSERT_TRUE(served) << c.text;
        EXPECT_EQ(run.width, static_cast<int>(size.x)) << c.text;
        EXPECT_EQ(run.height, static_cast<int>(size.y)) << c.text;
        const std::vector<Uint32> glyphs = FramePixels(fx);
        int differing = 0;
        int worst = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int d = ChannelDifference(line[i], glyphs[i]);
            worst = std::max(worst, d);
            differing += d > 2 ? 1 : 0;
        }
        // Where the outlines of neighbours overlap, two blended edges differ a little from one; a glyph
        // a pixel off differs by most of its edge, fully.
        EXPECT_LE(worst, 40) << c.text;
        EXPECT_LE(differing, 24) << c.text;
    }
}

TEST(RenderGlyphRun, OnlyShortNumbersOnOneLineAreRuns) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    TextStyle style;
    TextStyle wrapped = style;
    wrapped.wrapWidth = 100;
    TextStyle popped = style;
    popped.pixelSize = TextCache::kMaxRunPixelSize + 1;
    struct Case {
        const char* text;
        const TextStyle* style;
        bool run;
    };
    const Case cases[] = {
        {"12/40", &style, true}, {"Level 2", &style, false}, {"", &style, false},
        {"12", &wrapped, false}, {"1\n2", &style, false},    {"1234567890123456789012345", &style, false},
        {"-7", &style, true},      {"-7", &popped, false},
    };
    for (const Case& c : cases) {
        GlyphRun run;
        EXPECT_EQ(ctx.GetGlyphRun(c.text, *c.style, run), c.run) << c.text;
    }
}

// Inside the renderer's frames a new atlas is filled a few glyphs a frame at the frames' ends, the number
// drawn meanwhile as a text of its own; outside them (below) it is whole at once.
TEST(RenderGlyphRun, InsideFramesANewAtlasFillsAFewGlyphsAFrameWhileTheNumberIsAText) {
    RenderFixture fx;
    TextStyle style;
    style.font = FontFace::Bold;
    style.pixelSize = 30;
    style.outlinePixels = 2;
    GlyphRun run;
    bool served = false;
    bool drawn = false;
    fx.GetScene().CreateObject("ui").AddComponent<Painter>([&](RenderContext& ctx) {
        served = ctx.GetGlyphRun("12/40", style, run);
        drawn = served || ctx.GetText("12/40", style).texture != nullptr;
    });
    const RenderStats& stats = fx.Context().Stats();
    std::vector<long long> renders;
    for (int frame = 0; frame < 10 && !served; ++frame) {
        const long long before = stats.textRenders;
        fx.Frame();
        EXPECT_TRUE(drawn) << "frame " << frame;
        renders.push_back(stats.textRenders - before);
    }
    ASSERT_TRUE(served);
    const std::size_t glyphs = TextCache::kRunCharacters.size() - 1;  // the space renders nothing
    const std::size_t fillFrames =
        (glyphs + TextCache::kAtlasGlyphsPerFrame - 1) / TextCache::kAtlasGlyphsPerFrame;
    EXPECT_GE(renders.size(), 2u) << "not filled in the frame that first asked";
    EXPECT_LE(renders.size(), fillFrames + 1) << "served from the frame after the last glyph went in";
    // The first frame also renders the number as a text of its own.
    const long long most = static_cast<long long>(TextCache::kAtlasGlyphsPerFrame);
    EXPECT_LE(renders.front(), most + 1);
    for (std::size_t i = 1; i < renders.size(); ++i) EXPECT_LE(renders[i], most) << "frame " << i;
}

TEST(RenderGlyphRun, ACounterChangingEveryFrameMakesNoTextureAfterItsAtlas) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    TextStyle style;
    style.font = FontFace::Bold;
    style.pixelSize = 30;
    style.outlinePixels = 2;
    GlyphRun run;
    // The atlas is made with every glyph in it: one upload, and its texture is never written again (a
    // write into a texture the frame already drew from makes the GPU finish the frame so far first).
    const long long uploads = ctx.Stats().textureUploads;
    ASSERT_TRUE(ctx.GetGlyphRun("10", style, run));
    EXPECT_EQ(ctx.Stats().textureUploads - uploads, 1);

    const RenderStats before = ctx.Stats();
    SDL_Texture* const atlas = run.texture;
    for (int value = 1; value < 500; value += 7) {
        const std::string text = std::to_string(value) + "/500";
        ASSERT_TRUE(ctx.GetGlyphRun(text, style, run));
        EXPECT_EQ(run.texture, atlas);
        EXPECT_EQ(run.count, static_cast<int>(text.size()));
    }
    EXPECT_EQ(ctx.Stats().textureUploads, before.textureUploads);
    EXPECT_EQ(ctx.Stats().textRenders, before.textRenders);
    // Another style is another atlas; an atlas unused long enough goes.
    TextStyle bigger = style;
    bigger.pixelSize = 45;
    ASSERT_TRUE(ctx.GetGlyphRun("0", bigger, run));
    EXPECT_EQ(ctx.Texts().AtlasCount(), 2u);
    for (std::int64_t i = 0; i < TextCache::kAtlasEvictAfterFrames + 61; ++i) fx.Frame();
    EXPECT_EQ(ctx.Texts().AtlasCount(), 0u);
    EXPECT_EQ(ctx.Stats().textures[static_cast<std::size_t>(TextureKind::Text)].count, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A face's few fonts are set to each text's size and outline in turn: a text rendered right after texts of
// other sizes, outlines, faces and wrapping has exactly the pixels it has when it is the first one drawn.
TEST(RenderText, ATextAfterOtherStylesHasThePixelsItHasAlone) {
    TextStyle plain;
    plain.pixelSize = 24;
    TextStyle outlined;
    outlined.font = FontFace::Bold;
    outlined.pixelSize = 40;
    outlined.outlinePixels = 3;
    outlined.outlineColor = Color::FromRgb(0x2B1B33);
    TextStyle thin = plain;
    thin.pixelSize = 13;
    thin.outlinePixels = 1;
    TextStyle wrapped = outlined;
    wrapped.pixelSize = 22;
    wrapped.outlinePixels = 2;
    wrapped.wrapWidth = 150;
    wrapped.align = TextAlign::Center;
    // More sizes and outlines of the bold face than it keeps fonts: some texts reuse a font set before.
    TextStyle big = outlined;
    big.pixelSize = 61;
    big.outlinePixels = 5;
    TextStyle small = outlined;
    small.pixelSize = 18;
    small.outlinePixels = 1;
    struct Case {
        const char* text;
        const TextStyle* style;
    };
    const Case cases[] = {
        {"Level 29", &outlined}, {"Boss fight", &plain},   {"Tap to throw the knife", &wrapped},
        {"Knives left", &thin},  {"42", &big},            {"Level 29", &plain},
        {"LEVEL UP", &small},    {"Boss fight", &outlined}, {"Received", &wrapped},
    };
    const auto draw = [](RenderFixture& fx, const Case& c) {
        GameObject& ui = fx.GetScene().CreateObject("ui");
        ui.AddComponent<Painter>([c](RenderContext& ctx) {
            ctx.FillRect({0, 0, 400, 120}, Color::FromRgb(0x3050A0));
            const TextureView view = ctx.GetText(c.text, *c.style);
            TextureDraw at;
            at.position = {10, 10};
            at.size = {static_cast<float>(view.width), static_cast<float>(view.height)};
            at.pivot = {0, 0};
            ctx.DrawTexture(view.texture, at);
        });
        fx.Frame();
        std::vector<Uint32> pixels = FramePixels(fx);
        fx.GetScene().DestroyImmediate(ui);
        return pixels;
    };
    RenderFixture together(400, 120);
    for (const Case& c : cases) {
        RenderFixture alone(400, 120);
        EXPECT_EQ(draw(together, c), draw(alone, c)) << c.text;
    }
}

}  // namespace
}  // namespace engine
