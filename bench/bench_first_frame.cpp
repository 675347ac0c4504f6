// The first frame of a start-up scene on the headless software renderer: the full-screen background,
// the monster with knives in it, sparks and a row of buttons, all sprites not yet seen by the run.
//
// - BM_FirstFrameNoDiskCache: every sprite is rasterised (the first start after install).
// - BM_FirstFrameWarmDiskCache: every raster comes from the disk cache a previous run filled (a
//   returning player's start); `rasterisations` must be 0.
//
// The runtime and scene are made outside the timed part; the time is the one frame that draws them.
// `rasterisations` and `disk_loads` are per first frame.

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/GameSettings.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

struct Placed {
    const char* sprite;
    Vec2 position;
    float rotation;
    const char* layer;
    Vec2 size;
};

constexpr Placed kScene[] = {
    {"bg_normal", {0, 0}, 0, "Background", {7.2f, 12.8f}},
    {"monster_1001", {0, 1.8f}, 0, "Monster", {0, 0}},
    {"knife_3002", {0, -0.3f}, 0, "Knife", {0, 0}},
    {"knife_3015", {1.82f, 2.85f}, 120, "Knife", {0, 0}},
    {"knife_3018", {-1.82f, 2.85f}, 240, "Knife", {0, 0}},
    {"rim_weakpoint", {1.6f, 1.8f}, -90, "Monster", {0, 0}},
    {"fx_star", {0.5f, 3.0f}, 0, "Effect", {0.3f, 0.3f}},
    {"knife_3002", {0, -3.6f}, 0, "Knife", {0, 0}},
    {"ui_btn_green", {0, -5.2f}, 0, "Foreground", {3.0f, 1.0f}},
    {"ui_btn_round_purple", {-2.5f, -5.2f}, 0, "Foreground", {1.0f, 1.0f}},
    {"ui_btn_round_orange", {2.5f, -5.2f}, 0, "Foreground", {1.0f, 1.0f}},
    {"ui_icon_coin", {-2.8f, 5.8f}, 0, "Foreground", {0.6f, 0.6f}},
};

struct Run {
    explicit Run(const std::filesystem::path& cacheDir) : runtime(Options()) {
        runtime.SetRenderer(Renderer::CreateOffscreen(BLADESPIN_ASSETS, 540, 960));
        Context().SetRasterCacheDirectory(cacheDir);
        for (const Placed& p : kScene) {
            GameObject& object = runtime.GetScene().CreateObject(p.sprite);
            object.GetTransform().SetPosition({p.position.x, p.position.y, 0});
            object.GetTransform().SetLocalRotation(p.rotation);
            auto& sprite = object.AddComponent<SpriteRenderer>();
            sprite.SetSprite({p.sprite});
            sprite.SetSortingLayer(p.layer);
            if (p.size.x > 0) sprite.SetSize(p.size);
        }
    }
    static RuntimeOptions Options() {
        RuntimeOptions options;
        options.assetsDir = BLADESPIN_ASSETS;
        options.app = app::GameSettings();
        return options;
    }
    RenderContext& Context() { return runtime.GetRenderer()->Context(); }

    Runtime runtime;
};

bool HaveArt(benchmark::State& state) {
    if (std::filesystem::exists(std::filesystem::path(BLADESPIN_ASSETS) / "sprites" / "bg_normal.svg"))
        return true;
    state.SkipWithError("the shipped art is not in the build's assets folder (build bladespin_assets)");
    return false;
}

void RunFirstFrames(benchmark::State& state, const std::filesystem::path& cacheDir) {
    long long rasterisations = 0;
    long long loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(cacheDir);
        state.ResumeTiming();
        run->runtime.Frame(1.0f / 60.0f);
        state.PauseTiming();
        rasterisations += run->Context().Stats().rasterisations;
        loads += run->Context().Stats().rasterLoads;
        run.reset();
        state.ResumeTiming();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["rasterisations"] = static_cast<double>(rasterisations) / frames;
    state.counters["disk_loads"] = static_cast<double>(loads) / frames;
}

void BM_FirstFrameNoDiskCache(benchmark::State& state) {
    if (HaveArt(state)) RunFirstFrames(state, {});
}

void BM_FirstFrameWarmDiskCache(benchmark::State& state) {
    if (!HaveArt(state)) return;
    TempFolder cache("bladespin-bench-rasters");
    {
        Run filling(cache.GetPath());
        filling.runtime.Frame(1.0f / 60.0f);
        filling.Context().FlushRasterCache();
    }
    RunFirstFrames(state, cache.GetPath());
    if (state.counters["rasterisations"] != 0.0)
        state.SkipWithError("a warm first frame rasterised a sprite");
}

BENCHMARK(BM_FirstFrameNoDiskCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameWarmDiskCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
