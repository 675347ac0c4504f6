#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <set>

#include "app/GameSession.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

std::uint32_t PixelAt(const SDL_Surface& surface, int x, int y) {
    return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                   y * surface.pitch + x * 4);
}

// A windowed start presents the start scene as it woke, before the first frame builds the screens and
// the game: that first picture must be the loading screen (real content, not a blank clear), the same
// one the first frame then shows over what it built.
TEST(StartupFirstPicture, TheStartSceneDrawnBeforeAnyFrameIsTheLoadingScreen) {
    const engine::TempFolder data("startup-first-picture");
    SessionConfig config;
    config.assetsDir = BLADESPIN_ASSETS;
    config.dataDir = data.GetPath();
    GameSession session(config);
    session.Boot();
    engine::Runtime& runtime = session.GetRuntime();
    runtime.RenderNow();
    const SDL_Surface& surface = *runtime.GetRenderer()->OffscreenSurface();
    SDL_Surface* before = SDL_DuplicateSurface(const_cast<SDL_Surface*>(&surface));
    ASSERT_NE(before, nullptr);

    std::set<std::uint32_t> colours;
    for (int y = 0; y < surface.h; y += 8)
        for (int x = 0; x < surface.w; x += 8) colours.insert(PixelAt(*before, x, y));
    EXPECT_GT(colours.size(), 50u) << "the first picture is nearly one colour: a blank clear";

    session.Frame();
    runtime.RenderNow();
    int differing = 0;
    int sampled = 0;
    for (int y = 0; y < surface.h; y += 4)
        for (int x = 0; x < surface.w; x += 4, ++sampled)
            if (PixelAt(*before, x, y) != PixelAt(surface, x, y)) ++differing;
    EXPECT_LT(differing, sampled / 100) << "the first frame shows something else than the first picture";
    SDL_FreeSurface(before);
}

}  // namespace
}  // namespace app
