// The knife bag on the whole game booted headless, drawn every frame on the software renderer:
// - a steady frame with the bag open (the preview floating, the up arrows bouncing, the rays turning)
//   must not touch the heap; the frames where the gift's countdown text changes are counted apart;
// - opening the bag a second time rasterises no sprite and renders no text that the first opening
//   did not (the countdown's own new text aside, which changes every second either way).

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "core/Locator.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/bag/pfb_Bag.h"

namespace {

struct BagSession {
    BagSession() {
        {
            auto services = engine::PlatformServices::CreateDefault(engine::DataFolder(folder.GetPath()));
            services.preferences->SetInt("LevelTutorialMode", 0);
            services.preferences->SetInt("Coin", 5000);
        }
        app::SessionConfig config;
        config.seed = 3;
        config.assetsDir = BLADESPIN_ASSETS;
        config.dataDir = folder.GetPath();
        session = std::make_unique<app::GameSession>(config);
        session->Boot();
        session->GetRuntime().SetRenderEveryFrame(true);
        Seconds(2.0);
    }
    pfb_Bag& Bag() { return *Locator::Get<UIManager>()->pfb_Bag.Get(); }
    void Seconds(const double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) session->Frame();
    }
    const engine::RenderStats& Stats() { return session->GetRuntime().GetRenderer()->Context().Stats(); }
    engine::TempFolder folder{"bench-collection"};
    std::unique_ptr<app::GameSession> session;
};

void BM_BagOpenSteadyFrame(benchmark::State& state) {
    BagSession game;
    game.Bag().ActiveNormalPopup(true);
    game.Seconds(3.0);  // the tiles drawn, the fills and pop-ins ended
    std::uint64_t allocations = 0;
    std::uint64_t steadyFrames = 0;
    std::uint64_t tickFrames = 0;
    std::uint64_t tickAllocations = 0;
    for (auto _ : state) {
        const std::string shown = game.Bag().TimeText->GetText();
        const std::uint64_t before = engine::HeapAllocationCount();
        game.session->Frame();
        const std::uint64_t spent = engine::HeapAllocationCount() - before;
        if (game.Bag().TimeText->GetText() == shown) {
            allocations += spent;
            ++steadyFrames;
        } else {
            tickAllocations += spent;
            ++tickFrames;
        }
    }
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["countdown_ticks"] = static_cast<double>(tickFrames);
    state.counters["allocs_per_tick"] =
        tickFrames ? static_cast<double>(tickAllocations) / static_cast<double>(tickFrames) : 0.0;
    if (allocations != 0) state.SkipWithError("a steady frame with the bag open allocated");
}
BENCHMARK(BM_BagOpenSteadyFrame)->Iterations(240);

void BM_BagSecondOpening(benchmark::State& state) {
    BagSession game;
    game.Bag().ActiveNormalPopup(true);
    game.Seconds(1.0);
    game.Bag().ActiveNormalPopup(false);
    game.Seconds(0.5);
    long long rasters = 0;
    for (auto _ : state) {
        const long long before = game.Stats().rasterisations + game.Stats().rasterLoads;
        game.Bag().ActiveNormalPopup(true);
        game.Seconds(1.0);
        game.Bag().ActiveNormalPopup(false);
        game.Seconds(0.2);
        rasters += game.Stats().rasterisations + game.Stats().rasterLoads - before;
    }
    state.counters["rasters_per_reopening"] =
        benchmark::Counter(static_cast<double>(rasters), benchmark::Counter::kAvgIterations);
    if (rasters != 0) state.SkipWithError("opening the bag again rasterised a sprite");
}
BENCHMARK(BM_BagSecondOpening)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
