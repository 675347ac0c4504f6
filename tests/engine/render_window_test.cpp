#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstdlib>

#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "render_test_support.h"

namespace engine {
namespace {

// A real window on SDL's display-less video driver: the path the app takes when windowed.
TEST(RenderWindow, WindowRendererDrawsAndTakesScreenshots) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    render_test::RenderFixture fx;
    auto window = Window::Create({"window test", 270, 480});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PointSize(), (Vec2{270, 480}));
    // Its rasters go to the cache folder it is given (the player's cache folder by default).
    const auto cache = fx.Assets() / "cache";
    fx.Rt().SetRenderer(Renderer::CreateForWindow(*window, fx.Assets(), cache));
    ASSERT_NE(fx.Rt().GetRenderer(), nullptr);
    EXPECT_FALSE(fx.GetRenderer().IsOffscreen());
    EXPECT_EQ(fx.GetRenderer().OutputSize(), window->PixelSize());
    EXPECT_EQ(window->PointToPixels({135, 240}), (Vec2{135, 240}));

    GameObject& object = fx.GetScene().CreateObject("monster");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite({"red"});
    sprite.SetSize({4, 4});
    // A window's frames do not wait for a new sprite's raster: a worker makes it while they go on, and
    // one not made within kLateFrames is waited for then.
    for (std::int64_t i = 0; i <= SpriteCache::kLateFrames; ++i) fx.Frame();
    fx.Context().FlushRasterCache();
    EXPECT_FALSE(std::filesystem::is_empty(cache));

    const auto path = fx.Assets() / "window.png";
    ASSERT_TRUE(fx.GetRenderer().SaveScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 270);
    Uint8 r, g, b;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* centre = static_cast<const Uint8*>(rgba->pixels) + 240 * rgba->pitch + 135 * 4;
    r = centre[0], g = centre[1], b = centre[2];
    EXPECT_GT(r, 240);
    EXPECT_LT(g, 20);
    EXPECT_LT(b, 20);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);

    // The renderer goes before its window.
    fx.Rt().SetRenderer(nullptr);
    unsetenv("SDL_VIDEODRIVER");
}

TEST(RenderWindow, ScreenshotBeforeAnyFrameFails) {
    render_test::RenderFixture fx;
    EXPECT_FALSE(fx.GetRenderer().SaveScreenshot(fx.Assets() / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(fx.Assets() / "none.png"));
}

}  // namespace
}  // namespace engine
