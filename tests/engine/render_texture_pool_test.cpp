#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/render/TexturePool.h"

namespace engine {
namespace {

// A software renderer on a surface, and surfaces of one colour in the sprites' byte order.
class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        m_Renderer = SDL_CreateSoftwareRenderer(m_Target);
        ASSERT_NE(m_Renderer, nullptr);
        m_Pool = std::make_unique<TexturePool>(m_Renderer, m_Stats);
    }
    void TearDown() override {
        m_Pool.reset();
        SDL_DestroyRenderer(m_Renderer);
        SDL_FreeSurface(m_Target);
    }

    static SDL_Surface* Filled(int width, int height, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
        return surface;
    }
    // A texture made by the pool from a surface of one colour, accounted as a sprite.
    SDL_Texture* Made(int width, int height, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* surface = Filled(width, height, r, g, b);
        SDL_Texture* texture = m_Pool->Make(*surface);
        SDL_FreeSurface(surface);
        if (texture) m_Stats.AddTexture(TextureKind::Sprite, width, height);
        return texture;
    }
    // The colour the texture draws at the target's corner.
    Uint32 DrawnColour(SDL_Texture* texture) {
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_Renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect from{0, 0, 8, 8};
        SDL_RenderCopy(m_Renderer, texture, &from, nullptr);
        SDL_RenderFlush(m_Renderer);
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<const Uint32*>(m_Target->pixels)[0], m_Target->format, &r, &g, &b);
        return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    }
    long long Bytes(TextureKind kind) const { return m_Stats.textures[static_cast<std::size_t>(kind)].bytes; }

    RenderStats m_Stats;
    SDL_Surface* m_Target = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::unique_ptr<TexturePool> m_Pool;
};

// 256 x 256 x 4 bytes: past the size below which textures are destroyed at once.
constexpr int kLarge = 256;

// A texture let go of is taken again by the next raster of its size, which draws its own pixels, not
// the old ones; nothing was destroyed or made in between.
TEST_F(PoolFixture, ALargeTextureLetGoOfIsWrittenOverByTheNextRasterOfItsSize) {
    SDL_Texture* red = Made(kLarge, kLarge, 255, 0, 0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(DrawnColour(red), 0xff0000u);
    m_Pool->Give(red, TextureKind::Sprite, kLarge, kLarge);
    EXPECT_EQ(m_Pool->Count(), 1u);
    EXPECT_EQ(Bytes(TextureKind::Sprite), 0);
    EXPECT_EQ(Bytes(TextureKind::Reusable), kLarge * kLarge * 4);
    EXPECT_EQ(m_Stats.textureDestroys, 0);

    SDL_Texture* green = Made(kLarge, kLarge, 0, 255, 0);
    EXPECT_EQ(green, red);
    EXPECT_EQ(DrawnColour(green), 0x00ff00u);
    EXPECT_EQ(m_Pool->Count(), 0u);
    EXPECT_EQ(Bytes(TextureKind::Reusable), 0);
    m_Pool->Give(green, TextureKind::Sprite, kLarge, kLarge);
}

// Another size, or a small texture, finds nothing; a small one let go of is destroyed at once.
TEST_F(PoolFixture, OnlyTheSameSizeIsTakenAndSmallTexturesAreDestroyedAtOnce) {
    SDL_Texture* large = Made(kLarge, kLarge, 255, 0, 0);
    m_Pool->Give(large, TextureKind::Sprite, kLarge, kLarge);
    SDL_Texture* wider = Made(kLarge + 1, kLarge, 0, 0, 255);
    EXPECT_NE(wider, large);
    EXPECT_EQ(m_Pool->Count(), 1u);

    SDL_Texture* small = Made(16, 16, 0, 0, 255);
    m_Pool->Give(small, TextureKind::Text, 16, 16);
    EXPECT_EQ(m_Pool->Count(), 1u);
    EXPECT_EQ(m_Stats.textureDestroys, 1);
    EXPECT_EQ(Bytes(TextureKind::Text), 0);
    m_Pool->Give(wider, TextureKind::Sprite, kLarge + 1, kLarge);
}

// Textures not taken go once kept too long, or past the byte cap, one a frame: a sweep letting many go
// at once does not destroy them all in one frame.
TEST_F(PoolFixture, TexturesNotTakenGoOneAFrameOnceKeptTooLongOrPastTheCap) {
    m_Pool->EndFrame(0);
    // Each of its own size: one made after another was let go of would take it.
    for (int i = 0; i < 3; ++i)
        m_Pool->Give(Made(kLarge + i, kLarge, 255, 0, 0), TextureKind::Sprite, kLarge + i, kLarge);
    m_Pool->EndFrame(TexturePool::kKeepFrames);
    EXPECT_EQ(m_Pool->Count(), 3u) << "kept for kKeepFrames";
    for (int frame = 1; frame <= 3; ++frame) {
        m_Pool->EndFrame(TexturePool::kKeepFrames + frame);
        EXPECT_EQ(m_Pool->Count(), 3u - static_cast<std::size_t>(frame));
        EXPECT_EQ(m_Stats.textureDestroys, frame);
    }
    EXPECT_EQ(Bytes(TextureKind::Reusable), 0);

    // Past the cap: a little over 4 MB each, more than the cap holds.
    constexpr int kHuge = 1024;
    const std::size_t overCap = TexturePool::kMaxBytes / (kHuge * kHuge * 4) + 2;
    for (int i = 0; i < static_cast<int>(overCap); ++i)
        m_Pool->Give(Made(kHuge + i, kHuge, 0, 255, 0), TextureKind::Sprite, kHuge + i, kHuge);
    const std::int64_t now = TexturePool::kKeepFrames + 10;
    m_Pool->EndFrame(now);
    EXPECT_EQ(m_Pool->Count(), overCap - 1);
    m_Pool->EndFrame(now + 1);
    EXPECT_EQ(m_Pool->Count(), overCap - 2);
    m_Pool->EndFrame(now + 2);
    EXPECT_EQ(m_Pool->Count(), overCap - 3);
    EXPECT_LE(m_Pool->Bytes(), TexturePool::kMaxBytes);
    m_Pool->EndFrame(now + 3);
    EXPECT_EQ(m_Pool->Count(), overCap - 3) << "within the cap and not kept too long";
}

}  // namespace
}  // namespace engine
