#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "render_test_support.h"

// Sprite rasters kept on disk between runs: a returning player's frames load what the last run drew.

namespace engine {
namespace {

namespace fs = std::filesystem;
using render_test::SquareSvg;
using render_test::WriteFile;

// Two texts over the sprites, one of them outlined.
class Labels : public Component, public ScreenLayer {
public:
    int SortingOrder() const override { return 0; }
    void Draw(RenderContext& context) override {
        TextStyle style;
        style.pixelSize = 20;
        Place(context, context.GetText("Level 2", style), {10, 150});
        style.outlinePixels = 2;
        style.color = Color::FromRgb(0xFFD040);
        Place(context, context.GetText("x10", style), {120, 150});
    }

private:
    static void Place(RenderContext& context, const TextureView& text, Vec2 at) {
        TextureDraw draw;
        draw.position = at;
        draw.size = {static_cast<float>(text.width), static_cast<float>(text.height)};
        draw.pivot = {0, 0};
        context.DrawTexture(text.texture, draw);
    }
};

struct RunResult {
    RenderStats stats;
    std::vector<Uint32> pixels;
};

// One run of the game's drawing over the same assets and cache folders: a few sprites, held long enough
// for their steady sizes to get rasters of their own, then the last frame's pixels.
class DiskCacheTest : public ::testing::Test {
protected:
    DiskCacheTest() : m_Assets("bladespin-disk-assets"), m_Cache("bladespin-disk-cache") {
        WriteFile(Sprites() / "red.svg", SquareSvg("#ff0000"));
        WriteFile(Sprites() / "green.svg", SquareSvg("#00ff00"));
        WriteFile(Sprites() / "big.svg", SquareSvg("#808080", 200));
    }

    fs::path Sprites() const { return m_Assets.GetPath() / "sprites"; }
    fs::path CacheDir() const { return m_Cache.GetPath() / "rasters"; }

    RunResult Run(int frames = 40) {
        Runtime rt(render_test::OptionsFor(m_Assets.GetPath()));
        rt.SetRenderer(Renderer::CreateOffscreen(m_Assets.GetPath(), 200, 200));
        rt.GetRenderer()->Context().SetRasterCacheDirectory(CacheDir());
        const struct {
            const char* sprite;
            Vec2 position;
            Vec2 size;
        } shown[] = {{"red", {-3, 3}, {3, 3}}, {"green", {3, 3}, {2, 5}}, {"big", {0, -3}, {4, 4}}};
        for (const auto& s : shown) {
            GameObject& object = rt.GetScene().CreateObject(s.sprite);
            object.GetTransform().SetPosition({s.position.x, s.position.y, 0});
            auto& sprite = object.AddComponent<SpriteRenderer>();
            sprite.SetSprite({s.sprite});
            sprite.SetSize(s.size);
        }
        rt.GetScene().CreateObject("Hud").AddComponent<Labels>();
        for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 60.0f);
        RenderContext& context = rt.GetRenderer()->Context();
        context.FlushRasterCache();
        RunResult result{context.Stats(), {}};
        SDL_Surface* surface = rt.GetRenderer()->OffscreenSurface();
        const auto* data = static_cast<const Uint32*>(surface->pixels);
        result.pixels.assign(data, data + surface->pitch / 4 * surface->h);
        return result;
    }

    std::vector<fs::path> Entries() const {
        std::vector<fs::path> entries;
        for (const auto& item : fs::directory_iterator(CacheDir())) entries.push_back(item.path());
        return entries;
    }

private:
    TempFolder m_Assets;
    TempFolder m_Cache;
};

TEST_F(DiskCacheTest, ALaterRunLoadsEveryRasterAndDrawsTheSamePixels) {
    const RunResult first = Run();
    EXPECT_EQ(first.stats.rasterLoads, 0);
    // Each sprite once, at the size shown (their SVGs declare their sizes).
    EXPECT_EQ(first.stats.rasterisations, 3);
    EXPECT_EQ(first.stats.textRenders, 2);
    EXPECT_EQ(Entries().size(), 5u);

    const RunResult second = Run();
    EXPECT_EQ(second.stats.rasterisations, 0);
    EXPECT_EQ(second.stats.rasterLoads, first.stats.rasterisations);
    EXPECT_EQ(second.stats.textRenders, 0);
    EXPECT_EQ(second.stats.textLoads, 2);
    EXPECT_TRUE(second.pixels == first.pixels) << "the loaded rasters draw exactly what fresh ones did";
}

TEST_F(DiskCacheTest, AnEditedSpriteIsRasterisedAgainAndShowsItsNewLook) {
    Run();
    // Another colour and another length: the old entries no longer match the file.
    WriteFile(Sprites() / "red.svg", SquareSvg("#0000ff "));
    const RunResult edited = Run();
    EXPECT_EQ(edited.stats.rasterisations, 1);
    EXPECT_EQ(edited.stats.rasterLoads, 2);
    // Red's place, at (-3, 3): 53 px from the top-left corner at 15.6 px per unit.
    const Uint32 pixel = edited.pixels[53 * 200 + 53];
    Uint8 r, g, b;
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    SDL_GetRGB(pixel, format, &r, &g, &b);
    SDL_FreeFormat(format);
    EXPECT_LT(r, 20);
    EXPECT_GT(b, 240);
}

TEST_F(DiskCacheTest, DamagedEntriesAreRasterisedAgainAndReplaced) {
    const RunResult first = Run();
    for (const fs::path& entry : Entries()) fs::resize_file(entry, fs::file_size(entry) / 2);
    const RunResult damaged = Run();
    EXPECT_EQ(damaged.stats.rasterLoads, 0);
    EXPECT_EQ(damaged.stats.rasterisations, first.stats.rasterisations);
    EXPECT_TRUE(damaged.pixels == first.pixels);
    const RunResult repaired = Run();
    EXPECT_EQ(repaired.stats.rasterisations, 0);
    EXPECT_TRUE(repaired.pixels == first.pixels);
}

// Counters that change during play would write an entry for every value: only the start-up screen's
// texts are kept.
TEST_F(DiskCacheTest, OnlyTheFirstFramesTextsAreKept) {
    Runtime rt(render_test::OptionsFor(Sprites().parent_path()));
    rt.SetRenderer(Renderer::CreateOffscreen(Sprites().parent_path(), 64, 64));
    RenderContext& context = rt.GetRenderer()->Context();
    context.SetRasterCacheDirectory(CacheDir());
    const TextStyle style;
    context.GetText("Level 2", style);
    for (int i = 0; i < TextCache::kDiskCacheFrames; ++i) rt.Frame(1.0f / 60.0f);
    context.GetText("Coins 1234", style);
    context.FlushRasterCache();
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].filename().string().rfind("Level_2", 0), 0u);
}

// With the disk cache, a raster not drawn for a while goes: a big one (a background, a panel) after a
// second, a small one after five; drawn again, it is loaded from the disk rather than rasterised.
TEST_F(DiskCacheTest, BigRastersNotDrawnGoAfterASecondAndComeBackFromTheDisk) {
    WriteFile(Sprites() / "wall.svg", SquareSvg("#3050a0", 400));
    Runtime rt(render_test::OptionsFor(Sprites().parent_path()));
    rt.SetRenderer(Renderer::CreateOffscreen(Sprites().parent_path(), 200, 200));
    RenderContext& context = rt.GetRenderer()->Context();
    context.SetRasterCacheDirectory(CacheDir());
    const auto spriteBytes = [&] {
        return context.Stats().textures[static_cast<std::size_t>(TextureKind::Sprite)].bytes;
    };
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) rt.Frame(1.0f / 60.0f);
    };
    // 26 world units of the 12.8 the view shows: about 406 px square, well past half a megabyte.
    GameObject& wall = rt.GetScene().CreateObject("wall");
    auto& wallSprite = wall.AddComponent<SpriteRenderer>();
    wallSprite.SetSprite({"wall"});
    wallSprite.SetSize({26, 26});
    GameObject& red = rt.GetScene().CreateObject("red");
    auto& redSprite = red.AddComponent<SpriteRenderer>();
    redSprite.SetSprite({"red"});
    redSprite.SetSize({3, 3});
    frames(5);
    const long long both = spriteBytes();
    ASSERT_GE(both, static_cast<long long>(SpriteCache::kLargeRasterBytes));
    context.FlushRasterCache();

    wall.SetActive(false);
    red.SetActive(false);
    frames(2 * 60 + 5);
    const long long small = spriteBytes();
    EXPECT_GT(small, 0);
    EXPECT_LT(small, static_cast<long long>(SpriteCache::kLargeRasterBytes));
    frames(5 * 60);
    EXPECT_EQ(spriteBytes(), 0);

    const RenderStats before = context.Stats();
    wall.SetActive(true);
    frames(1);
    EXPECT_EQ(context.Stats().rasterLoads, before.rasterLoads + 1);
    EXPECT_EQ(context.Stats().rasterisations, before.rasterisations);
    EXPECT_EQ(spriteBytes(), both - small);
}

// An effect's burst grows from its own size to three times it in a quarter of a second and is gone: it is
// drawn from rasters half an octave short at most and never larger than it was shown, and those go
// within half a second of its last frame (playing again loads them from the disk). The raster of the
// size it was first shown at stays like any other.
TEST_F(DiskCacheTest, AGrowingBurstHoldsRastersNoLargerThanShownAndOnlyBriefly) {
    WriteFile(Sprites() / "burst.svg", SquareSvg("#ffe080", 100));
    Runtime rt(render_test::OptionsFor(Sprites().parent_path()));
    rt.SetRenderer(Renderer::CreateOffscreen(Sprites().parent_path(), 200, 200));
    RenderContext& context = rt.GetRenderer()->Context();
    context.SetRasterCacheDirectory(CacheDir());
    const auto sprites = [&] {
        return context.Stats().textures[static_cast<std::size_t>(TextureKind::Sprite)];
    };
    int largest = 0;
    for (int size = 100; size <= 310; size += 14) {
        const SpriteTexture t = context.GetSprite("burst", size, size);
        EXPECT_GE(static_cast<float>(t.view.width), 0.7071f * static_cast<float>(size) - 2.0f) << size;
        largest = std::max(largest, t.view.width);
        rt.Frame(1.0f / 60.0f);
    }
    EXPECT_LE(largest, 310);
    EXPECT_GT(sprites().count, 1);
    for (int i = 0; i < SpriteCache::kTweenIdleFrames + SpriteCache::kIdleCheckFrames; ++i)
        rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(sprites().count, 1);
    EXPECT_EQ(sprites().bytes, 100 * 100 * 4);
}

TEST_F(DiskCacheTest, OffscreenRenderersKeepNothingUnlessAsked) {
    const auto renderer = Renderer::CreateOffscreen(fs::temp_directory_path(), 16, 16);
    EXPECT_EQ(renderer->Context().GetRasterCache(), nullptr);
}

}  // namespace
}  // namespace engine
