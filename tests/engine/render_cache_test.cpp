#include <gtest/gtest.h>

#include "engine/render/RenderContext.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform_test_support.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render_test::RenderFixture;

TEST(RenderSpriteCache, RasterisesOncePerNameAndSizeBucket) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    const auto rasterised = [&] { return ctx.Stats().rasterisations; };

    // The first request of a sprite rasterises it at its authored size, which serves this size too.
    const SpriteTexture first = ctx.GetSprite("big", 200, 200);
    EXPECT_EQ(rasterised(), 1);
    EXPECT_FALSE(first.missing);
    EXPECT_EQ(first.view.width, 200);
    EXPECT_EQ(first.authoredSize, (Vec2{200, 200}));

    struct Step {
        const char* what;
        int size;
        long long newRasters;
    };
    const Step steps[] = {
        {"the same size again", 200, 0},
        {"a little smaller reuses the larger bucket", 150, 0},
        {"a third of the size gets its own bucket", 60, 1},
        {"that bucket again", 60, 0},
        {"close below it reuses it", 50, 0},
        {"twice the size", 400, 1},
        {"twice the size again", 400, 0},
    };
    for (const auto& s : steps) {
        const long long before = rasterised();
        const SpriteTexture t = ctx.GetSprite("big", s.size, s.size);
        EXPECT_EQ(rasterised() - before, s.newRasters) << s.what;
        EXPECT_GE(t.view.width, s.size) << s.what;
        EXPECT_LE(t.view.width, s.size * 2 + 1) << s.what;
    }
}

TEST(RenderSpriteCache, SecondFrameOfASpriteRasterisesNothing) {
    RenderFixture fx;
    GameObject& object = fx.GetScene().CreateObject("Sprite");
    object.AddComponent<SpriteRenderer>().SetSprite({"red.svg"});
    fx.Frame();
    const long long afterFirst = fx.Context().Stats().rasterisations;
    EXPECT_GE(afterFirst, 1);
    for (int i = 0; i < 3; ++i) fx.Frame();
    EXPECT_EQ(fx.Context().Stats().rasterisations, afterFirst);
}

TEST(RenderSpriteCache, ASteadySizeGetsAnExactRasterOnceAndATweenDoesNot) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    ctx.GetSprite("big", 100, 100);
    const long long start = ctx.Stats().rasterisations;
    // Shrinking every frame: only bucket rasters, a few over the whole tween.
    for (int i = 0; i < 60; ++i) {
        ctx.GetSprite("big", 180 - i * 2, 180 - i * 2);
        fx.Frame();
    }
    EXPECT_LE(ctx.Stats().rasterisations - start, 2);
    const long long afterTween = ctx.Stats().rasterisations;
    // Then held at 77 px: one exact raster after half a second, none after.
    SpriteTexture t;
    for (int i = 0; i < 90; ++i) {
        t = ctx.GetSprite("big", 77, 77);
        fx.Frame();
    }
    EXPECT_EQ(ctx.Stats().rasterisations - afterTween, 1);
    EXPECT_EQ(t.view.width, 77);
    EXPECT_EQ(t.view.height, 77);
}

// An SVG stating its size in whole pixels needs no raster to tell it; its first raster is made at the
// size first asked. One that does not is rasterised at its own size first, which tells.
TEST(RenderSpriteCache, ADeclaredSizeNeedsNoRasterToBeKnown) {
    RenderFixture fx;
    struct Case {
        const char* name;
        const char* root;
        Vec2 size;
        long long rastersToKnow;
    };
    const Case cases[] = {
        {"plain", "width=\"40\" height=\"130\"", {40, 130}, 0},
        {"in px", "width=\"40px\" height=\"130px\"", {40, 130}, 0},
        {"attributes across lines", "viewBox=\"0 0 8 26\"\n  height=\"130\"\n  width=\"40\"", {40, 130}, 0},
        {"only a view box", "viewBox=\"0 0 50 20\" stroke-width=\"3\"", {50, 20}, 1},
    };
    for (const Case& c : cases) {
        render_test::WriteFile(fx.Assets() / "sprites" / (std::string(c.name) + ".svg"),
                               std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root +
                                   "><rect width=\"100%\" height=\"100%\" fill=\"#00ff00\"/></svg>");
        const long long before = fx.Context().Stats().rasterisations;
        EXPECT_EQ(fx.Context().SpriteAuthoredSize(c.name), c.size) << c.name;
        EXPECT_EQ(fx.Context().Stats().rasterisations - before, c.rastersToKnow) << c.name;
        // Asked at a third of its size, its raster is about that size, not its own.
        const SpriteTexture t = fx.Context().GetSprite(c.name, static_cast<int>(c.size.x / 3),
                                                       static_cast<int>(c.size.y / 3));
        EXPECT_FALSE(t.missing) << c.name;
        if (c.rastersToKnow == 0) {
            EXPECT_LT(t.view.width, static_cast<int>(c.size.x)) << c.name;
        }
    }
}

// Sizes a sprite is no longer drawn at go while it is drawn at another; a sprite not drawn keeps its
// rasters (no disk cache here to load them from).
TEST(RenderSpriteCache, RastersOfSizesNoLongerShownGoWhileTheSpriteIsDrawn) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    const auto spriteTextures = [&] {
        return ctx.Stats().textures[static_cast<std::size_t>(TextureKind::Sprite)].count;
    };
    ctx.GetSprite("red", 100, 100);
    for (int i = 0; i < 10; ++i) {
        ctx.GetSprite("big", 150, 150);
        fx.Frame();
    }
    // Then shown at half the size: drawn from that raster at once, made at 77 px once steady.
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(ctx.GetSprite("big", 77, 77).missing);
        fx.Frame();
    }
    EXPECT_EQ(spriteTextures(), 3);
    for (int i = 0; i < 150; ++i) {
        ctx.GetSprite("big", 77, 77);
        fx.Frame();
    }
    EXPECT_EQ(spriteTextures(), 2);
    const long long rasters = ctx.Stats().rasterisations;
    EXPECT_EQ(ctx.GetSprite("big", 77, 77).view.width, 77);
    EXPECT_EQ(ctx.GetSprite("red", 100, 100).view.width, 100);
    EXPECT_EQ(ctx.Stats().rasterisations, rasters);
}

// A growing tween is served half an octave short at most while it moves: every other step's raster.
TEST(RenderSpriteCache, AGrowingTweenRasterisesEveryOtherStepAndNeverTooSoft) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    for (int i = 0; i <= 60; ++i) {
        const int size = 20 + i * 3;
        const SpriteTexture t = ctx.GetSprite("big", size, size);
        // Half an octave short at most, to the pixel rounding.
        EXPECT_GE(static_cast<float>(t.view.width), 0.7071f * static_cast<float>(size) - 2.0f) << size;
        fx.Frame();
    }
    // 20 to 200 px is six half-octave steps above the first raster's size.
    EXPECT_LE(ctx.Stats().rasterisations, 4);
}

// A monster's intro grows it from nothing to its size, its outro shrinks it again: drawn from its own
// size's raster, scaled down, rather than rasterised every other step on the way.
TEST(RenderSpriteCache, AnIntroWithinTheSpritesOwnSizeRasterisesItOnce) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    const auto drawAt = [&](int size) {
        const SpriteTexture t = ctx.GetSprite("big", size, size);
        // Never softer than a tween is allowed to be, and sharp from an eighth of the size up.
        EXPECT_GE(static_cast<float>(t.view.width), 0.7071f * static_cast<float>(size) - 2.0f) << size;
        if (size >= 25) {
            EXPECT_GE(t.view.width, size - 1) << size;
        }
        fx.Frame();
    };
    for (int size = 15; size <= 190; size += 7) drawAt(size);
    // The first size shown, one on the way below an eighth of the size, then the sprite's own.
    EXPECT_LE(ctx.Stats().rasterisations, 3);
    const long long grown = ctx.Stats().rasterisations;
    for (int size = 190; size >= 30; size -= 8) drawAt(size);
    EXPECT_EQ(ctx.Stats().rasterisations, grown);
}

// A panel shown steadily pops a little past its size as it opens (an overshoot, a press's rebound): drawn
// from its raster slightly enlarged, not from the sprite's own size rasterised for it (twice the pixels).
TEST(RenderSpriteCache, APopPastASteadySizeIsDrawnFromThatSizesRaster) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    for (int i = 0; i < 40; ++i) {
        ctx.GetSprite("big", 100, 100);
        fx.Frame();
    }
    const long long rasters = ctx.Stats().rasterisations;
    for (const int size : {104, 112, 120, 114, 106, 100}) {
        EXPECT_EQ(ctx.GetSprite("big", size, size).view.width, 100) << size;
        fx.Frame();
    }
    EXPECT_EQ(ctx.Stats().rasterisations, rasters);
}

// Inside a frame, a size that needs a new raster is drawn from another raster of the sprite, when one
// is no less than half the size, while the new one is made in the background: the frame waits for
// nothing, and a later frame draws the new raster. With nothing near enough, the frame waits.
TEST(RenderSpriteCache, ANewSizeIsDrawnFromANearRasterWhileItsOwnIsMade) {
    struct Case {
        const char* what;
        int size;
        bool inMotion;
        bool standsIn;
    };
    const Case cases[] = {
        {"a larger size, shown after a pause", 100, false, true},
        {"twice the size or more", 230, false, false},
        {"growing within the sprite's own size", 110, true, true},
    };
    for (const Case& c : cases) {
        RenderFixture fx;
        RenderContext& ctx = fx.Context();
        // As a drawing pass asks: queued rather than made, then the queue resolved.
        const auto inPass = [&](int size, bool& waited) {
            ctx.SetDeferSprites(true);
            const SpriteTexture sprite = ctx.GetSprite("big", size, size);
            waited = ctx.ResolveDeferredSprites();
            ctx.SetDeferSprites(false);
            return sprite;
        };
        bool waited = false;
        for (int i = 0; i < 3; ++i) {
            inPass(60, waited);
            fx.Frame();
        }
        if (!c.inMotion) fx.Frame();
        const SpriteTexture first = inPass(c.size, waited);
        EXPECT_EQ(waited, !c.standsIn) << c.what;
        EXPECT_EQ(first.view.texture != nullptr, c.standsIn) << c.what;
        if (!c.standsIn) continue;
        EXPECT_NEAR(first.view.width, 60, 1) << c.what << ": the raster it had";
        int frames = 0;
        for (; frames <= static_cast<int>(SpriteCache::kLateFrames); ++frames) {
            fx.Frame();
            const SpriteTexture later = inPass(c.size, waited);
            EXPECT_FALSE(waited) << c.what;
            if (later.view.width >= c.size - 1) break;
        }
        EXPECT_LE(frames, static_cast<int>(SpriteCache::kLateFrames)) << c.what << ": its own raster came";
    }
}

// A steady size's raster larger than a frame's upload budget goes up in bands over frames; no frame
// draws it before the last band, so the sprite is whole in every frame.
TEST(RenderSpriteCache, ALargeBackgroundRasterIsDrawnOnlyOnceWhollyUploaded) {
    RenderFixture fx(512, 512);  // 40 px per unit
    GameObject& object = fx.GetScene().CreateObject("big");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite({"big"});
    sprite.SetSize({10, 10});
    fx.Frame();
    // 380 px: its own raster, made once the size is steady, is more than a frame's bytes.
    static_assert(380u * 380u * 4u > SpriteCache::kUploadBytesPerFrame);
    sprite.SetSize({9.5f, 9.5f});
    const long long rasters = fx.Context().Stats().rasterisations;
    for (int frame = 0; frame < 90; ++frame) {
        fx.Frame();
        for (const Vec2 edge : {Vec2{0, -4.6f}, Vec2{4.6f, 0}, Vec2{0, 4.6f}}) {
            const auto p = fx.PixelAtWorld(edge);
            EXPECT_NEAR(p.r, 0x80, 8) << "frame " << frame;
            EXPECT_NEAR(p.g, 0x80, 8) << "frame " << frame;
        }
    }
    EXPECT_EQ(fx.Context().Stats().rasterisations, rasters + 1) << "the steady size's raster";
}

// A knife 40 x 130 px drawn squashed: the SVG loader keeps the sprite's proportions, so the raster made
// for a stretched size must be found again under that request, or it is remade every half second.
TEST(RenderSpriteCache, AStretchedSizeRasterisesOnceAndThenNeverInSteadyFrames) {
    RenderFixture fx;
    render_test::WriteFile(fx.Assets() / "sprites" / "knife.svg",
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"130\">"
                           "<rect width=\"40\" height=\"130\" fill=\"#00ff00\"/></svg>");
    GameObject& object = fx.GetScene().CreateObject("Knife");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite({"knife"});
    sprite.SetSize({3.0f, 4.2f});  // 47 x 66 px here, far wider than the knife's proportions
    const auto rasterised = [&] { return fx.Context().Stats().rasterisations; };
    fx.Frame();
    // Made at once for the size shown (the SVG declares its size), in the knife's proportions.
    EXPECT_EQ(rasterised(), 1);
    for (int i = 0; i < 60; ++i) fx.Frame();
    EXPECT_EQ(rasterised(), 1);
    const long long steady = rasterised();
    for (int i = 0; i < 200; ++i) fx.Frame();
    EXPECT_EQ(rasterised(), steady);
    // That raster keeps the knife's proportions and covers the quad: 47 px wide, 153 tall.
    const SpriteTexture t = fx.Context().GetSprite("knife", 47, 66);
    EXPECT_EQ(t.view.width, 47);
    EXPECT_EQ(t.view.height, 153);
    EXPECT_EQ(rasterised(), steady);
    const auto centre = fx.Pixel(100, 100);
    EXPECT_GT(centre.g, 240);
    EXPECT_LT(centre.r, 20);
}

// Draws a sprite straight from a screen layer, as the UI does.
class SpriteLayer : public Component, public ScreenLayer {
public:
    void Set(const char* sprite, Vec2 position, Vec2 size) {
        m_Sprite = sprite;
        m_Position = position;
        m_Size = size;
    }
    int SortingOrder() const override { return 0; }
    void Draw(RenderContext& context) override {
        const SpriteTexture sprite =
            context.GetSprite(m_Sprite, static_cast<int>(m_Size.x), static_cast<int>(m_Size.y));
        TextureDraw draw;
        draw.position = m_Position;
        draw.size = m_Size;
        context.DrawTexture(sprite.view.texture, draw);
    }

private:
    const char* m_Sprite = "";
    Vec2 m_Position;
    Vec2 m_Size;
};

// Rasters a frame waits for are made together between its drawing passes; the frame that first shows
// sprites shows all of them, each made once, whatever mix of sizes and looks they need.
TEST(RenderSpriteCache, TheFirstFrameOfNewSpritesShowsThemAllEachMadeOnce) {
    RenderFixture fx(400, 400);  // 31.25 px per unit
    Scene& scene = fx.GetScene();
    struct Shown {
        const char* sprite;
        Vec2 position;
        Vec2 size;
        bool flash;
        int r, g, b;
    };
    const Shown shown[] = {
        {"red", {-4.5f, -4.5f}, {2, 2}, false, 255, 0, 0},  // below its own size: a smaller bucket
        {"green", {1.5f, 2}, {6, 6}, false, 0, 255, 0},     // nearly twice it: a larger bucket
        {"blue", {-4.5f, 3}, {2, 2}, true, 255, 255, 255},  // a full white flash: a silhouette too
    };
    for (const Shown& s : shown) {
        GameObject& object = scene.CreateObject(s.sprite);
        object.GetTransform().SetPosition({s.position.x, s.position.y, 0});
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSprite({s.sprite});
        sprite.SetSize(s.size);
        sprite.SetSortingOrder(s.flash ? 1 : 0);
        if (s.flash) sprite.SetMaterial({MaterialKind::Flash, Color::White(), 1.0f});
    }
    scene.CreateObject("Hud").AddComponent<SpriteLayer>().Set("white", {330, 330}, {60, 60});
    fx.Frame();

    for (const Shown& s : shown) {
        const auto p = fx.PixelAtWorld(s.position);
        EXPECT_NEAR(p.r, s.r, 8) << s.sprite;
        EXPECT_NEAR(p.g, s.g, 8) << s.sprite;
        EXPECT_NEAR(p.b, s.b, 8) << s.sprite;
    }
    const auto hud = fx.Pixel(330, 330);
    EXPECT_GT(hud.r + hud.g + hud.b, 3 * 240) << "the screen layer's sprite";
    // Each sprite once at about the size shown, and the blue one's silhouette.
    EXPECT_EQ(fx.Context().Stats().rasterisations, 5);
    // However many passes the frame took, it was drawn once: as many draw calls as a steady frame.
    const long long firstFrameCalls = fx.Context().Stats().drawCalls;
    fx.Frame();
    EXPECT_EQ(fx.Context().Stats().rasterisations, 5);
    EXPECT_EQ(fx.Context().Stats().drawCalls - firstFrameCalls, firstFrameCalls);
}

TEST(RenderSpriteCache, MissingSpriteLogsOnceAndDrawsTheChecker) {
    RenderFixture fx;
    platform_test::LogCapture log;
    GameObject& object = fx.GetScene().CreateObject("Ghost");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite({"no_such_sprite"});
    sprite.SetSize({6, 6});
    for (int i = 0; i < 3; ++i) fx.Frame();
    EXPECT_EQ(log.Count(spdlog::level::warn, "no_such_sprite"), 1);
    EXPECT_TRUE(fx.Context().GetSprite("no_such_sprite", 10, 10).missing);
    // Magenta and black squares both show inside the sprite's area.
    int magenta = 0;
    int black = 0;
    for (int y = 60; y < 140; y += 3)
        for (int x = 60; x < 140; x += 3) {
            const auto p = fx.Pixel(x, y);
            magenta += (p.r > 200 && p.g < 50 && p.b > 200);
            black += (p.r < 30 && p.g < 30 && p.b < 30);
        }
    EXPECT_GT(magenta, 50);
    EXPECT_GT(black, 50);
}

TEST(RenderTextCache, RendersOncePerDistinctTextAndStyle) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    const auto renders = [&] { return ctx.Stats().textRenders; };
    TextStyle style;
    style.pixelSize = 24;
    TextStyle outlined = style;
    outlined.outlinePixels = 2;
    TextStyle red = style;
    red.color = Color::FromRgb(0xFF0000);

    struct Ask {
        const char* what;
        const char* text;
        const TextStyle* style;
        long long newRenders;
    };
    const Ask asks[] = {
        {"first text", "Level 2", &style, 1},
        {"same text and style", "Level 2", &style, 0},
        {"text changed", "Level 3", &style, 1},
        {"old text still cached", "Level 2", &style, 0},
        {"outline is part of the key", "Level 2", &outlined, 1},
        {"colour is part of the key", "Level 2", &red, 1},
        {"outlined again", "Level 2", &outlined, 0},
    };
    for (const auto& a : asks) {
        const long long before = renders();
        const TextureView view = ctx.GetText(a.text, *a.style);
        EXPECT_TRUE(view) << a.what;
        EXPECT_GT(view.width, 0) << a.what;
        EXPECT_EQ(renders() - before, a.newRenders) << a.what;
    }
    // The outline makes the texture larger by its thickness on each side.
    EXPECT_EQ(ctx.GetText("Level 2", outlined).width, ctx.GetText("Level 2", style).width + 4);
    EXPECT_FALSE(ctx.GetText("", style));
}

TEST(RenderTextCache, MeasuringGivesTheRenderedSizeWithoutMakingATexture) {
    RenderFixture fx;
    RenderContext& ctx = fx.Context();
    TextStyle plain;
    plain.pixelSize = 30;
    TextStyle bold = plain;
    bold.font = FontFace::Bold;
    bold.pixelSize = 17;
    TextStyle outlined = plain;
    outlined.outlinePixels = 3;
    TextStyle wrapped = plain;
    wrapped.wrapWidth = 120;
    wrapped.align = TextAlign::Center;
    TextStyle wrappedOutlined = wrapped;
    wrappedOutlined.outlinePixels = 2;
    struct Case {
        const char* text;
        const TextStyle* style;
    };
    const Case cases[] = {
        {"1234567890", &plain},           {"Level 29", &bold},
        {"x", &outlined},                 {"Ads Not Ready!", &outlined},
        {"two\nlines", &plain},           {"a few words that need to wrap", &wrapped},
        {"words to wrap, outlined", &wrappedOutlined},
    };
    for (const Case& c : cases) {
        const long long uploads = ctx.Stats().textureUploads;
        const Vec2 measured = ctx.MeasureText(c.text, *c.style);
        EXPECT_EQ(ctx.Stats().textureUploads, uploads) << c.text;
        const TextureView view = ctx.GetText(c.text, *c.style);
        ASSERT_TRUE(view) << c.text;
        EXPECT_EQ(measured.x, static_cast<float>(view.width)) << c.text;
        EXPECT_EQ(measured.y, static_cast<float>(view.height)) << c.text;
    }
    EXPECT_EQ(ctx.MeasureText("", plain).x, 0.0f);
}

TEST(RenderTextCache, UnusedTextsAreEvicted) {
    RenderFixture fx;
    TextStyle style;
    fx.Context().GetText("Coins 10", style);
    for (int i = 0; i < 400; ++i) fx.Frame();
    const long long before = fx.Context().Stats().textRenders;
    fx.Context().GetText("Coins 10", style);
    EXPECT_EQ(fx.Context().Stats().textRenders - before, 1);
}

TEST(RenderTextCache, HeldTextsOutliveTheirUseAndGoOnceLetGo) {
    RenderFixture fx;
    TextStyle style;
    TextCache& texts = fx.Context().Texts();
    const auto idle = [&] {
        for (int i = 0; i < 400; ++i) fx.Frame();
    };
    const auto rendersFor = [&](const char* text) {
        const long long before = fx.Context().Stats().textRenders;
        fx.Context().GetText(text, style);
        return fx.Context().Stats().textRenders - before;
    };
    fx.Context().HoldText("Continue?", style);
    fx.Context().HoldText("Continue?", style);
    EXPECT_GT(texts.HeldBytes(), 0u);
    idle();
    EXPECT_EQ(rendersFor("Continue?"), 0) << "held twice";
    fx.Context().ReleaseText("Continue?", style);
    idle();
    EXPECT_EQ(rendersFor("Continue?"), 0) << "still held once";
    fx.Context().ReleaseText("Continue?", style);
    fx.Context().ReleaseText("Continue?", style);  // one too many: ignored
    EXPECT_EQ(texts.HeldBytes(), 0u);
    idle();
    EXPECT_EQ(rendersFor("Continue?"), 1) << "let go, then evicted";
}

// A root UI canvas as panels have one (rect, scaler, canvas).
Canvas& AddCanvas(GameObject& object) {
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasScaler>();
    return object.AddComponent<Canvas>();
}

// A 200 x 200 screen, and on it a root panel with its canvas.
GameObject& ScreenPanel(RenderFixture& fx) {
    CameraView view;
    view.outputSize = {200, 200};
    fx.Rt().Input().SetView(view);
    GameObject& panel = fx.GetScene().CreateObject("Panel");
    AddCanvas(panel);
    return panel;
}

// A panel built hidden (its canvas off, as panels wait to be shown): its caption is rendered in the
// frames after it is built, so showing it, then showing it again after a long while, renders nothing.
TEST(RenderTextCache, AHiddenPanelsCaptionIsReadyBeforeItsFirstShowing) {
    RenderFixture fx;
    GameObject& panel = ScreenPanel(fx);
    Canvas& canvas = *panel.GetComponent<Canvas>();
    canvas.SetEnabled(false);
    GameObject& caption = fx.GetScene().CreateObject("Caption", &panel);
    caption.AddComponent<RectTransform>().SetSizeDelta({600, 120});
    Text& text = caption.AddComponent<Text>();
    text.SetText("Second chance?");
    text.SetFontSize(48);
    text.SetOutlineWidth(3);
    GameObject& counter = fx.GetScene().CreateObject("Counter", &panel);
    counter.AddComponent<RectTransform>().SetSizeDelta({200, 80});
    counter.AddComponent<Text>().SetText("x3");

    const RenderStats& stats = fx.Context().Stats();
    const auto rendersShowing = [&] {
        canvas.SetEnabled(true);
        const long long renders = stats.textRenders;
        const long long uploads = stats.textureUploads;
        fx.Frame();
        canvas.SetEnabled(false);
        return std::pair{stats.textRenders - renders, stats.textureUploads - uploads};
    };
    for (int i = 0; i < 5; ++i) fx.Frame();
    EXPECT_GT(stats.textRenders, 0) << "rendered while hidden";
    EXPECT_GT(fx.Context().Texts().HeldBytes(), 0u);
    EXPECT_EQ(rendersShowing(), std::pair(0ll, 0ll)) << "first showing";
    EXPECT_EQ(text.LastStyle().pixelSize, static_cast<int>(std::lround(48 * 200.0f / 720.0f)));
    for (int i = 0; i < 400; ++i) fx.Frame();
    EXPECT_EQ(rendersShowing(), std::pair(0ll, 0ll)) << "shown again after a long while";
    // The counter goes (whether it was held or drawn from glyphs): what is held is the caption's alone.
    fx.GetScene().Destroy(counter);
    fx.Frame();
    text.SetText("250");
    // Its style's atlas is new: filled over a few frames, the number a text of its own meanwhile.
    canvas.SetEnabled(true);
    for (int i = 0; i < 5; ++i) fx.Frame();
    canvas.SetEnabled(false);
    EXPECT_EQ(fx.Context().Texts().HeldBytes(), 0u) << "a number needs no held texture";
    text.SetText("Again?");
    rendersShowing();
    EXPECT_GT(fx.Context().Texts().HeldBytes(), 0u);
    fx.GetScene().Destroy(caption);
    fx.Frame();
    EXPECT_EQ(fx.Context().Texts().HeldBytes(), 0u) << "let go with its component";
}

// Captions under objects that are off (a popup inside its panel, an ad built hidden with its own canvas)
// never woke: given their string while off (or asked ahead, as panels and ads do for authored ones), they
// are rendered in the frames before they show, so the frame that shows them renders nothing. One never
// shown lets go of everything when destroyed.
TEST(RenderTextCache, CaptionsUnderObjectsStillOffAreReadyBeforeTheyShow) {
    struct Case {
        const char* what;
        bool ownCanvas;  // the hidden object is a root canvas of its own (an ad), else a popup in a panel
    };
    const Case cases[] = {{"a popup in its panel", false}, {"an ad built hidden", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderFixture fx;
        GameObject& panel = ScreenPanel(fx);
        GameObject& popup = fx.GetScene().CreateObject("Popup", c.ownCanvas ? nullptr : &panel);
        if (c.ownCanvas)
            AddCanvas(popup);
        else
            popup.AddComponent<RectTransform>();
        popup.GetComponent<RectTransform>()->SetSizeDelta({600, 400});
        popup.SetActive(false);
        GameObject& caption = fx.GetScene().CreateObject("Caption", &popup);
        caption.AddComponent<RectTransform>().SetSizeDelta({600, 120});
        Text& text = caption.AddComponent<Text>();
        text.SetFontSize(48);
        for (int i = 0; i < 3; ++i) fx.Frame();
        const RenderStats& stats = fx.Context().Stats();
        const long long before = stats.textRenders;
        text.SetText("Second chance?");
        text.PrepareAhead();
        for (int i = 0; i < 5; ++i) fx.Frame();
        EXPECT_EQ(stats.textRenders - before, 1) << "rendered while off";
        popup.SetActive(true);
        const long long renders = stats.textRenders;
        const long long uploads = stats.textureUploads;
        fx.Frame();
        EXPECT_EQ(stats.textRenders - renders, 0) << "first showing";
        EXPECT_EQ(stats.textureUploads - uploads, 0) << "first showing";
    }

    // Never shown, never woken, destroyed while still waiting to be asked, or after it held its text.
    RenderFixture fx;
    GameObject& panel = fx.GetScene().CreateObject("Panel");
    AddCanvas(panel);
    GameObject& popup = fx.GetScene().CreateObject("Popup", &panel);
    popup.AddComponent<RectTransform>();
    popup.SetActive(false);
    for (const int framesBeforeDestroy : {0, 5}) {
        GameObject& caption = fx.GetScene().CreateObject("Caption", &popup);
        caption.AddComponent<RectTransform>().SetSizeDelta({600, 120});
        caption.AddComponent<Text>().SetText("Try again?");
        for (int i = 0; i < framesBeforeDestroy; ++i) fx.Frame();
        EXPECT_EQ(fx.Context().Texts().HeldBytes() > 0, framesBeforeDestroy > 0);
        fx.GetScene().Destroy(caption);
        for (int i = 0; i < 3; ++i) fx.Frame();
        EXPECT_EQ(fx.Context().Texts().HeldBytes(), 0u) << framesBeforeDestroy;
    }
}

// A caption whose next value is known early (the next level's) changes to it rendering nothing, in a
// fixed size or fitted to its rect (the upcoming text fitted on its own); a number needs nothing held.
TEST(RenderTextCache, AnUpcomingCaptionIsReadyWhenTheTextChangesToIt) {
    for (const bool bestFit : {false, true}) {
        SCOPED_TRACE(bestFit ? "best fit" : "fixed size");
        RenderFixture fx;
        GameObject& panel = ScreenPanel(fx);
        GameObject& caption = fx.GetScene().CreateObject("LevelText", &panel);
        caption.AddComponent<RectTransform>().SetSizeDelta({400, 80});
        Text& text = caption.AddComponent<Text>();
        text.SetBestFit(bestFit);
        text.SetMaxSize(60);
        text.SetText("Level 9");
        for (int i = 0; i < 3; ++i) fx.Frame();
        const std::size_t shownOnly = fx.Context().Texts().HeldBytes();
        // Longer: a best fit shrinks it.
        text.PrepareUpcoming("Level 10 of the long road");
        for (int i = 0; i < 3; ++i) fx.Frame();
        EXPECT_GT(fx.Context().Texts().HeldBytes(), shownOnly);
        const RenderStats& stats = fx.Context().Stats();
        const long long renders = stats.textRenders;
        text.SetText("Level 10 of the long road");
        fx.Frame();
        EXPECT_EQ(stats.textRenders - renders, 0) << "the changed caption was ready";
        const std::size_t shownNow = fx.Context().Texts().HeldBytes();
        text.PrepareUpcoming("Level 11");
        for (int i = 0; i < 3; ++i) fx.Frame();
        text.PrepareUpcoming("31");
        for (int i = 0; i < 3; ++i) fx.Frame();
        EXPECT_EQ(fx.Context().Texts().HeldBytes(), shownNow) << "the old upcoming text let go; a number holds none";
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// With waiting off (window renderers), a sprite first shown is drawn as nothing while a worker makes
// its raster, in one pass: the frame never waits. Once it is up, the sprite is drawn.
TEST(RenderSpriteCache, WithoutWaitingANewSpriteIsDrawnAsNothingUntilItsRasterIsMade) {
    RenderFixture fx;
    fx.Context().SetWaitForSprites(false);
    GameObject& object = fx.GetScene().CreateObject("monster");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite({"red"});
    sprite.SetSize({4, 4});
    const RenderStats& stats = fx.Context().Stats();
    const long long before = stats.rasterisations;
    fx.Frame();
    EXPECT_LT(fx.PixelAtWorld({0, 0}).r, 100) << "not drawn in the frame that first asked";
    for (int frame = 1; frame <= SpriteCache::kLateFrames + 1 && fx.PixelAtWorld({0, 0}).r < 250; ++frame)
        fx.Frame();
    EXPECT_GE(fx.PixelAtWorld({0, 0}).r, 250) << "drawn once made";
    EXPECT_EQ(stats.rasterisations, before + 1);
}

// A caption asked ahead is not rendered in a frame that made a raster already: it waits for a frame that
// made nothing (or, in a run of busy frames, half a second at most).
TEST(RenderTextCache, TextsAskedAheadWaitForAFrameThatMadeNothingElse) {
    RenderFixture fx;
    GameObject& panel = ScreenPanel(fx);
    panel.GetComponent<Canvas>()->SetEnabled(false);
    GameObject& caption = fx.GetScene().CreateObject("Caption", &panel);
    caption.AddComponent<RectTransform>().SetSizeDelta({600, 120});
    caption.AddComponent<Text>().SetText("Second chance?");
    const RenderStats& stats = fx.Context().Stats();
    auto& sprite = fx.GetScene().CreateObject("monster").AddComponent<SpriteRenderer>();
    sprite.SetSprite({"red"});
    sprite.SetSize({4, 4});
    const long long rasters = stats.rasterisations;
    const long long renders = stats.textRenders;
    fx.Frame();
    EXPECT_GT(stats.rasterisations, rasters);
    EXPECT_EQ(stats.textRenders, renders) << "the frame made a raster";
    fx.Frame();
    EXPECT_EQ(stats.textRenders, renders + 1) << "the next frame made nothing else";
}
}  // namespace
}  // namespace engine
