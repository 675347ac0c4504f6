// The application core's hot paths, which run many times a level and must not touch the heap:
// - a pool take and return after a preload (every knife thrown, every monster shown, every effect);
// - raising an event with 10 handlers (the profile's "update_coin", the level's "deactive").
// Each reports its heap allocations per call and fails when there is any.

#include <cstdint>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/SmartPool.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform/TempFolder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// A headless engine whose assets folder holds one plain template, "Crate".
struct PoolWorld {
    PoolWorld() {
        std::filesystem::create_directories(assets.GetPath() / "prefabs");
        std::ofstream(assets.GetPath() / "prefabs" / "Crate.json") << R"({"name": "Crate"})";
        engine::RuntimeOptions options;
        options.assetsDir = assets.GetPath();
        runtime = std::make_unique<engine::Runtime>(options);
        pools = &runtime->GetScene().CreateObject("Pools").AddComponent<SmartPool>();
    }
    engine::TempFolder assets{"bench-core"};
    std::unique_ptr<engine::Runtime> runtime;
    SmartPool* pools = nullptr;
};

void ReportAllocations(benchmark::State& state, const std::uint64_t allocations) {
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("the call allocated");
}

// Takes run inside frames in the game; a frame between calls (not timed) lets the scene settle the
// lists that switching objects on and off touches, as it does in play.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    PoolWorld world;
    world.pools->Preload("Crate", 8);
    auto takeAndReturn = [&world] {
        engine::GameObject* copy = world.pools->GetPoolObject("Crate", true);
        world.pools->Despawn(*copy);
        return copy;
    };
    for (int warm = 0; warm < 4; ++warm) {
        takeAndReturn();
        world.runtime->Frame(1.0f / 60.0f);
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = engine::HeapAllocationCount();
        benchmark::DoNotOptimize(takeAndReturn());
        allocations += engine::HeapAllocationCount() - before;
        state.PauseTiming();
        world.runtime->Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_PoolTakeAndReturn);

struct Listener {
    int calls = 0;
    void OnEvent() { ++calls; }
};

void BM_RaiseEventWithTenHandlers(benchmark::State& state) {
    EventHandler::Reset();
    Listener listeners[10];
    for (Listener& listener : listeners)
        EventHandler::RegisterEvent(EventID::m_update_coin, Delegate<>::Bind<&Listener::OnEvent>(&listener));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = engine::HeapAllocationCount();
        EventHandler::ExecuteEvent(EventID::m_update_coin);
        allocations += engine::HeapAllocationCount() - before;
    }
    ReportAllocations(state, allocations);
    if (listeners[9].calls != static_cast<int>(state.iterations()))
        state.SkipWithError("a handler was missed");
    EventHandler::Reset();
}
BENCHMARK(BM_RaiseEventWithTenHandlers);

}  // namespace

BENCHMARK_MAIN();
