// Steady frames of the headless software renderer: 50 sprites (the shipped monster, knives, background
// and effect art, turning every frame, ten of them as kinematic bodies of the physics step) and 20 texts
// drawn by a screen layer, through Runtime::Frame.
//
// After a warm-up, the timed frames must rasterise no sprite, render no text and allocate nothing:
// `rasterisations_per_frame` and `text_renders_per_frame` come from the render context's counters,
// `new_per_frame` counts calls of the global operator new (replaced by the engine's allocation counter,
// an atomic count) and must be 0; `heap_allocs_per_frame` counts every C heap allocation (bench/HeapCounter
// replaces malloc; SDL's own allocations show here), for information.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "HeapCounter.h"

#include "app/GameSettings.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// Sprites of the 50 that also carry a physics body.
constexpr int kBodies = 10;

// Twenty HUD-like texts, two faces, some outlined, laid out down the screen.
class TextPanel : public Component, public ScreenLayer {
public:
    TextPanel() {
        for (int i = 0; i < 20; ++i) m_Texts.push_back("Label " + std::to_string(i) + (i % 3 ? "" : " x10"));
    }
    int SortingOrder() const override { return 0; }
    void Draw(RenderContext& context) override {
        for (std::size_t i = 0; i < m_Texts.size(); ++i) {
            TextStyle style;
            style.font = i % 2 ? FontFace::Bold : FontFace::Regular;
            style.pixelSize = 18 + static_cast<int>(i % 4) * 4;
            style.outlinePixels = i % 5 == 0 ? 2 : 0;
            const TextureView text = context.GetText(m_Texts[i], style);
            TextureDraw draw;
            draw.position = {20.0f + static_cast<float>(i % 2) * 260.0f,
                             40.0f + static_cast<float>(i) * 44.0f};
            draw.size = {static_cast<float>(text.width), static_cast<float>(text.height)};
            draw.pivot = {0, 0};
            context.DrawTexture(text.texture, draw);
        }
    }

private:
    std::vector<std::string> m_Texts;
};

void BM_RenderSteadyFrame(benchmark::State& state) {
    RuntimeOptions options;
    options.assetsDir = BLADESPIN_ASSETS;
    options.app = app::GameSettings();
    if (!std::filesystem::exists(options.assetsDir / "sprites" / "monster_1001.svg")) {
        state.SkipWithError("the shipped art is not in the build's assets folder (build bladespin_assets)");
        return;
    }
    Runtime rt(options);
    rt.SetRenderer(Renderer::CreateOffscreen(options.assetsDir));
    Scene& scene = rt.GetScene();

    const char* art[] = {"monster_1001", "knife_3002", "knife_3007", "knife_3011", "fx_spark", "fx_coin"};
    GameObject& background = scene.CreateObject("bg");
    background.AddComponent<SpriteRenderer>().SetSprite({"bg_normal"});
    background.GetComponent<SpriteRenderer>()->SetSortingLayer("Background");
    std::vector<Transform*> turning;
    for (int i = 0; i < 49; ++i) {
        const bool simulated = i < kBodies;
        GameObject& object = scene.CreateObject("sprite");
        object.GetTransform().SetPosition(
            {-3.0f + static_cast<float>(i % 7), -5.0f + static_cast<float>(i / 7) * 1.5f, 0.0f});
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSprite({art[i % 6]});
        sprite.SetSortingOrder(i % 4);
        if (i % 6 == 0) object.GetTransform().SetLocalScale({0.3f, 0.3f, 1.0f});
        if (i % 8 == 0) sprite.SetMaterial({MaterialKind::Flash, Color::White(), 0.4f});
        if (simulated) {
            // Turned by the physics step instead of the loop below, as the game's monsters turn.
            auto& body = object.AddComponent<Rigidbody2D>();
            body.SetType(BodyType::Kinematic);
            body.SetAngularVelocity(120.0f);
            object.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        } else {
            turning.push_back(&object.GetTransform());
        }
    }
    scene.CreateObject("hud").AddComponent<TextPanel>();

    float angle = 0.0f;
    auto frame = [&] {
        angle += 2.0f;
        for (Transform* t : turning) t->SetLocalRotation(angle);
        rt.Frame(1.0f / 60.0f);
    };
    // Past the half second after which steady sizes get rasters of their own.
    for (int i = 0; i < 90; ++i) frame();

    const RenderStats before = rt.GetRenderer()->Context().Stats();
    const std::uint64_t newBefore = HeapAllocationCount();
    const std::size_t heapBefore = bench::CHeapAllocationCount();
    for (auto _ : state) frame();
    const std::uint64_t newCalls = HeapAllocationCount() - newBefore;
    const std::size_t heapAllocations = bench::CHeapAllocationCount() - heapBefore;
    const RenderStats after = rt.GetRenderer()->Context().Stats();

    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls_per_frame"] = static_cast<double>(after.drawCalls - before.drawCalls) / frames;
    state.counters["rasterisations_per_frame"] =
        static_cast<double>(after.rasterisations - before.rasterisations) / frames;
    state.counters["text_renders_per_frame"] =
        static_cast<double>(after.textRenders - before.textRenders) / frames;
    state.counters["new_per_frame"] = static_cast<double>(newCalls) / frames;
    state.counters["bodies"] = static_cast<double>(rt.Physics().BodyCount());
    state.counters["heap_allocs_per_frame"] = static_cast<double>(heapAllocations) / frames;
    if (after.rasterisations != before.rasterisations)
        state.SkipWithError("a steady frame rasterised a sprite");
    if (after.textRenders != before.textRenders) state.SkipWithError("a steady frame rendered a text");
    if (newCalls != 0) state.SkipWithError("a steady frame allocated with operator new");
}

BENCHMARK(BM_RenderSteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
