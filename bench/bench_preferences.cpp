// Cost of one preferences write and one read on the SQLite store, in a fresh folder under the system's
// temporary folder (set TMPDIR to measure another disk). The profile writes through on every change,
// so a write must stay well under a frame: the target is a median of at most 100 us.
//
// Besides Google Benchmark's mean, the write benchmark times every call and reports the median and the
// 99th percentile of single writes, since a WAL checkpoint now and then makes the mean the wrong figure.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/TempFolder.h"

namespace {

using engine::SqlitePreferences;
using engine::TempFolder;

// The profile's keys, so the table is as large as the game's.
const char* const kKeys[] = {
    "Coin",           "IsPlayedGDPRLevel",    "NumberWatchAds", "CurrentLevel",      "CurrentKnifeId",
    "SoundState",     "MusicState",           "VibrateState",   "LosingVirginity",   "GameMode",
    "LevelBonusMode", "LevelBonusModeUnlock", "Highest_Level",  "LevelTutorialMode", "Is_Reset_Level",
    "IFTOC"};

void FillProfile(SqlitePreferences& store) {
    for (const char* key : kKeys) store.SetInt(key, 1);
    store.SetString("BundleVersion", "0.1.0");
}

double Percentile(std::vector<double>& samples, const double fraction) {
    if (samples.empty()) return 0.0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

void BM_SetInt(benchmark::State& state) {
    const TempFolder folder("bladespin-bench");
    SqlitePreferences store(folder.GetPath() / SqlitePreferences::kFileName);
    if (!store.IsPersistent()) state.SkipWithError("the store could not open its file");
    FillProfile(store);
    std::vector<double> microseconds;
    microseconds.reserve(1 << 20);
    std::int32_t coins = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.SetInt("Coin", ++coins);
        const auto end = std::chrono::steady_clock::now();
        if (microseconds.size() < microseconds.capacity()) {
            microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    state.counters["median_us"] = Percentile(microseconds, 0.5);
    state.counters["p99_us"] = Percentile(microseconds, 0.99);
    if (store.GetInt("Coin", 0) != coins) state.SkipWithError("the last write was not stored");
}
BENCHMARK(BM_SetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    const TempFolder folder("bladespin-bench");
    SqlitePreferences store(folder.GetPath() / SqlitePreferences::kFileName);
    FillProfile(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("CurrentLevel", 1));
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
    const TempFolder folder("bladespin-bench");
    SqlitePreferences store(folder.GetPath() / SqlitePreferences::kFileName);
    FillProfile(store);
    const std::string versions[] = {"0.1.0", "0.1.1"};
    std::size_t i = 0;
    for (auto _ : state) store.SetString("BundleVersion", versions[++i & 1]);
}
BENCHMARK(BM_SetString)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
