#pragma once

// Shared by the render tests: a runtime with an offscreen renderer over a temporary assets folder
// holding small test sprites, and pixel reads of the last frame.

#include <SDL2/SDL.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace render_test {

// A screen layer that runs the test's drawing.
class Painter : public engine::Component, public engine::ScreenLayer {
public:
    explicit Painter(std::function<void(engine::RenderContext&)> paint) : m_Paint(std::move(paint)) {}
    int SortingOrder() const override { return 0; }
    void Draw(engine::RenderContext& context) override { m_Paint(context); }

private:
    std::function<void(engine::RenderContext&)> m_Paint;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A square SVG of one colour, `size` pixels (= size / 100 world units).
inline std::string SquareSvg(const char* fill, int size = 100) {
    const std::string s = std::to_string(size);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
           "\" viewBox=\"0 0 " + s + " " + s + "\"><rect width=\"" + s + "\" height=\"" + s + "\" fill=\"" +
           fill + "\"/></svg>";
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The layers the render tests sort by, back to front.
inline const std::vector<std::string> kSortingLayers{"Background", "Default", "Monster",
                                                     "Knife",      "Effect",  "Foreground"};

inline engine::RuntimeOptions OptionsFor(const std::filesystem::path& assets) {
    engine::RuntimeOptions options;
    options.assetsDir = assets;
    options.app.sortingLayers = kSortingLayers;
    return options;
}

// Assets: red.svg, green.svg, blue.svg, white.svg (100 x 100 px = 1 x 1 unit) and big.svg (200 x 200).
class RenderFixture {
public:
    explicit RenderFixture(int width = 200, int height = 200)
        : m_Assets("bladespin-render"), m_Runtime(OptionsFor(m_Assets.GetPath())) {
        const auto sprites = m_Assets.GetPath() / "sprites";
        WriteFile(sprites / "red.svg", SquareSvg("#ff0000"));
        WriteFile(sprites / "green.svg", SquareSvg("#00ff00"));
        WriteFile(sprites / "blue.svg", SquareSvg("#0000ff"));
        WriteFile(sprites / "white.svg", SquareSvg("#ffffff"));
        WriteFile(sprites / "big.svg", SquareSvg("#808080", 200));
        m_Runtime.SetRenderer(engine::Renderer::CreateOffscreen(m_Assets.GetPath(), width, height));
    }

    engine::Runtime& Rt() { return m_Runtime; }
    engine::Scene& GetScene() { return m_Runtime.GetScene(); }
    engine::Renderer& GetRenderer() { return *m_Runtime.GetRenderer(); }
    engine::RenderContext& Context() { return GetRenderer().Context(); }
    const std::filesystem::path& Assets() const { return m_Assets.GetPath(); }
    void Frame() { m_Runtime.Frame(1.0f / 60.0f); }

    Rgba Pixel(int x, int y) {
        SDL_Surface* s = GetRenderer().OffscreenSurface();
        Uint32 value = 0;
        SDL_LockSurface(s);
        value = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        SDL_UnlockSurface(s);
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    // The pixel at a world point.
    Rgba PixelAtWorld(engine::Vec2 world) {
        const engine::Vec2 p = GetRenderer().LastView().WorldToScreen(world);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

private:
    engine::TempFolder m_Assets;
    engine::Runtime m_Runtime;
};

}  // namespace render_test
