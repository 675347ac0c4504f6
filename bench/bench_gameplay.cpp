// The level in play, on the whole game booted headless:
// - a steady frame: a boss turning by its eased triple turn, satellites orbiting, an arrow blinking,
//   knives stuck in it; must not touch the heap;
// - a throw: the tap, the knife's flight and its hit (the damage number, the flash, the shake, the next
//   knife sliding in), counted per throw to show what a hit costs.

#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "composition/Facade.h"
#include "composition/GameManager.h"
#include "data/ConfigController.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/TempFolder.h"
#include "gameplay/GameController.h"
#include "gameplay/KnifeController.h"
#include "gameplay/MonsterController.h"

namespace {

struct Level {
    explicit Level(const int monsterId, const int spinType, const int hp) {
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
        Until([] { return GameManager::Live() && GameManager::Live()->GameController; });
        LevelData record;
        record.LevelId = 1;
        record.MonsterId = monsterId;
        record.SpinType = spinType;
        Facade::Live()->ConfigController->LevelConfig.ListLevelData.front() = record;
        for (KnifeData& knife : Facade::Live()->ConfigController->KnifeConfig.ListKnifeData)
            for (KnifeLevelData& level : knife.ListKnifeLevelData) level.Damage = 1;
        Controller().CurrentLevelData.reset();
        Controller().OnRestart();
        Until([this] { return Live(); });
        Controller().currentMonster->MonsterData.HP = hp;
    }
    GameController& Controller() { return *GameManager::Live()->GameController; }
    bool Live() {
        return GameManager::Live()->GAME_STATE() == GAME_STATE::START && Controller().currentKnife != nullptr;
    }
    template <class Condition>
    void Until(Condition condition) {
        for (int i = 0; i < 1200 && !condition(); ++i) session->Frame();
    }
    void Seconds(const double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) session->Frame();
    }
    engine::TempFolder folder{"bench-gameplay"};
    std::unique_ptr<app::GameSession> session;
};

void Report(benchmark::State& state, const std::uint64_t allocations, const char* name) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_SteadyFrameOfPlay(benchmark::State& state) {
    Level level(2007, 4003, 1000000);
    for (int i = 0; i < 4; ++i) {
        level.Controller().TapToHit();
        level.Seconds(0.6);
    }
    level.Seconds(4.0);  // the orbits started, the texts and rasters settled
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = engine::HeapAllocationCount();
        level.session->Frame();
        allocations += engine::HeapAllocationCount() - before;
    }
    Report(state, allocations, "allocs_per_frame");
    if (allocations != 0) state.SkipWithError("a steady frame of play allocated");
}
BENCHMARK(BM_SteadyFrameOfPlay);

void BM_ThrowAndHit(benchmark::State& state) {
    Level level(1049, 4001, 1000000);
    level.Seconds(1.0);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (level.Controller().TimeHits() < 2) level.Controller().SetTimeHits(10);
        const std::uint64_t before = engine::HeapAllocationCount();
        level.Controller().TapToHit();
        level.Seconds(0.4);
        allocations += engine::HeapAllocationCount() - before;
    }
    Report(state, allocations, "allocs_per_throw");
}
BENCHMARK(BM_ThrowAndHit)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
