// Cost of the data layer's writes on a real disk, in fresh folders under the system's temporary folder
// (set TMPDIR to measure another disk):
// - a profile write: PlayerData::SetCoin on the SQLite preferences store, written through at once and
//   raising "update_coin". Target: a median of at most 100 us, so a coin change never costs a frame.
// - saving the knife-ownership list ("save_data"): the whole file written to a temporary file, synced
//   and renamed over the old one. Reported as median and maximum, since a sync's cost varies.
//
// Every call is timed on its own; besides the medians, heap allocations per call are reported.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/EventHandler.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// A headless engine on the real preferences store in its own temporary data folder.
std::unique_ptr<engine::Runtime> MakeRuntime() {
    engine::PlatformServices platform = engine::PlatformServices::CreateForTests();
    platform.preferences = engine::SqlitePreferences::OpenIn(platform.dataFolder);
    engine::RuntimeOptions options;
    options.assetsDir = BLADESPIN_ASSETS;
    return std::make_unique<engine::Runtime>(options, std::move(platform));
}

double Percentile(std::vector<double> samples, const double fraction) {
    if (samples.empty()) return 0.0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

// Times `call` once per iteration and reports the median, 99th percentile and maximum in microseconds
// with the heap allocations per call.
template <class Call>
void TimeEachCall(benchmark::State& state, Call&& call) {
    std::vector<double> microseconds;
    microseconds.reserve(1 << 20);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = engine::HeapAllocationCount();
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        allocations += engine::HeapAllocationCount() - before;
        if (microseconds.size() < microseconds.capacity())
            microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["median_us"] = Percentile(microseconds, 0.5);
    state.counters["p99_us"] = Percentile(microseconds, 0.99);
    state.counters["max_us"] =
        microseconds.empty() ? 0.0 : *std::max_element(microseconds.begin(), microseconds.end());
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void BM_ProfileSetCoin(benchmark::State& state) {
    EventHandler::Reset();
    const auto runtime = MakeRuntime();
    PlayerData& profile = runtime->GetScene().CreateObject("PlayerData").AddComponent<PlayerData>();
    const auto& store = static_cast<const engine::SqlitePreferences&>(*runtime->Platform().preferences);
    if (!store.IsPersistent()) state.SkipWithError("the store could not open its file");
    std::int32_t coins = 0;
    TimeEachCall(state, [&] { profile.SetCoin(++coins); });
    if (store.GetInt("Coin", 0) != coins) state.SkipWithError("the last write was not stored");
}
BENCHMARK(BM_ProfileSetCoin)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_SaveKnifeList(benchmark::State& state) {
    EventHandler::Reset();
    const auto runtime = MakeRuntime();
    ConfigController& config = runtime->GetScene().CreateObject("Config").AddComponent<ConfigController>();
    config.Setup();
    if (config.UserKnifeConfig.ListUserKnifeData.empty()) state.SkipWithError("no knife list loaded");
    UserKnifeData& first = config.UserKnifeConfig.ListUserKnifeData.front();
    bool saved = true;
    TimeEachCall(state, [&] {
        ++first.piece;  // a claim changed the list
        saved = config.UserKnifeConfig.SaveDataConfig() && saved;
    });
    if (!saved) state.SkipWithError("a save failed");
    state.counters["knives"] = static_cast<double>(config.UserKnifeConfig.ListUserKnifeData.size());
}
BENCHMARK(BM_SaveKnifeList)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
