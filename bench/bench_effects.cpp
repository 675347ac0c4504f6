// The effects of play on the whole game booted headless, once every pool and raster is warm:
// - each of the overlay's effects shown and played to its end (the pool hand-out, the placement, the
//   particles and clips, the return 3 s later), counted per effect;
// - the monster's flash on a hit;
// - a coin flight from the call to the last coin landing.
// Each must leave the heap alone once warm.

#include <cstdint>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "composition/GameManager.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/TempFolder.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/effects/EffectController.h"
#include "ui/UIManager.h"
#include "ui/effects/pfb_ShowEffect.h"

namespace {

struct Game {
    Game() {
        {
            auto services = engine::PlatformServices::CreateDefault(engine::DataFolder(folder.GetPath()));
            services.preferences->SetInt("LevelTutorialMode", 0);
        }
        app::SessionConfig config;
        config.seed = 3;
        config.assetsDir = BLADESPIN_ASSETS;
        config.dataDir = folder.GetPath();
        session = std::make_unique<app::GameSession>(config);
        session->Boot();
        for (int i = 0; i < 1200 && !Ready(); ++i) session->Frame();
    }
    static bool Ready() {
        const GameManager* manager = GameManager::Live();
        return manager && manager->GAME_STATE() == GAME_STATE::START && manager->GameController &&
               manager->GameController->currentMonster;
    }
    pfb_ShowEffect& Overlay() { return *UIManager::Live()->pfb_ShowEffect.Get(); }
    MonsterController& Monster() { return *GameManager::Live()->GameController->currentMonster; }
    void Seconds(const double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) session->Frame();
    }
    // Runs `show` and the frames until its effect is back in its pool; the heap allocations of all that.
    std::uint64_t Play(const std::function<void()>& show, const double seconds) {
        const std::uint64_t before = engine::HeapAllocationCount();
        show();
        Seconds(seconds);
        return engine::HeapAllocationCount() - before;
    }

    engine::TempFolder folder{"bench-effects"};
    std::unique_ptr<app::GameSession> session;
};

void Report(benchmark::State& state, const std::uint64_t allocations, const char* name) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// One overlay effect shown, played and returned; `which` picks it.
void BM_EffectShownAndReturned(benchmark::State& state) {
    Game game;
    pfb_ShowEffect& overlay = game.Overlay();
    const engine::Vec3 at{0.3f, -0.5f, 0.0f};
    const std::function<void()> shows[] = {
        [&] { overlay.ShowNormalHitFX(at); }, [&] { overlay.ShowCoinHitFX(at); },
        [&] { overlay.ShowReflectFX(at); },   [&] { overlay.ShowBottleBrokenFX(at); },
        [&] { overlay.ShowCriticalFX(); },    [&] { overlay.ShowDeadFX(); },
    };
    const std::function<void()>& show = shows[state.range(0)];
    // Warm: the pools hold enough copies, the rasters of every size the clips pass through are cached.
    for (int i = 0; i < 3; ++i) game.Play(show, 3.2);
    std::uint64_t allocations = 0;
    for (auto _ : state) allocations += game.Play(show, 3.2);
    Report(state, allocations, "allocs_per_effect");
    if (allocations != 0) state.SkipWithError("a warm effect allocated");
}
BENCHMARK(BM_EffectShownAndReturned)->DenseRange(0, 5)->Iterations(12)->Unit(benchmark::kMillisecond);

void BM_MonsterFlash(benchmark::State& state) {
    Game game;
    EffectController& effects = *EffectController::Live();
    MonsterController* monster = &game.Monster();
    for (int i = 0; i < 3; ++i) game.Play([&] { effects.DoBlinkFX(monster); }, 0.4);
    std::uint64_t allocations = 0;
    for (auto _ : state) allocations += game.Play([&] { effects.DoBlinkFX(monster); }, 0.4);
    Report(state, allocations, "allocs_per_flash");
    if (allocations != 0) state.SkipWithError("a warm flash allocated");
}
BENCHMARK(BM_MonsterFlash)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CoinFlight(benchmark::State& state) {
    Game game;
    pfb_ShowEffect& overlay = game.Overlay();
    for (int i = 0; i < 2; ++i) game.Play([&] { overlay.ShowFXCoin(25, true); }, 2.6);
    std::uint64_t allocations = 0;
    for (auto _ : state) allocations += game.Play([&] { overlay.ShowFXCoin(25, true); }, 2.6);
    Report(state, allocations, "allocs_per_flight");
    if (allocations != 0) state.SkipWithError("a warm coin flight allocated");
}
BENCHMARK(BM_CoinFlight)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
