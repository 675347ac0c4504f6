// Cost of one analytics event on the frame thread: the copy into the sink's ring. The writer thread is
// kept asleep while the loop is timed (a long poll interval, a ring that never gets half full) and is
// given the events in untimed pauses, so the heap counters see only the frame thread: the target is
// 0 allocations per event and well under a microsecond. The worker's formatting of a line is timed
// separately for reference.

#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "HeapCounter.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/analytics/AnalyticsSink.h"
#include "core/Locator.h"
#include "services/AnalyticsManager.h"

namespace {

using engine::AnalyticsParam;
using engine::AnalyticsSink;

constexpr std::size_t kChunk = 1024;

engine::AnalyticsSettings BenchSettings(const engine::TempFolder& folder) {
    engine::AnalyticsSettings settings;
    settings.folder = folder.GetPath();
    settings.ringCapacity = 4 * kChunk;
    settings.pollInterval = std::chrono::hours(1);
    settings.rotateBytes = 1024 * 1024;
    return settings;
}

template <class LogOne>
void RunLogBenchmark(benchmark::State& state, LogOne logOne) {
    const engine::TempFolder folder("bladespin-bench-analytics");
    AnalyticsSink sink(BenchSettings(folder));
    sink.SetContext(12, "NORMAL_MODE");
    std::uint64_t allocations = 0;
    std::uint64_t events = 0;
    std::size_t inChunk = 0;
    std::uint64_t before = engine::HeapAllocationCount() + bench::CHeapAllocationCount();
    for (auto _ : state) {
        logOne(sink);
        if (++inChunk == kChunk) {
            allocations += engine::HeapAllocationCount() + bench::CHeapAllocationCount() - before;
            events += inChunk;
            inChunk = 0;
            state.PauseTiming();
            sink.Flush();
            state.ResumeTiming();
            before = engine::HeapAllocationCount() + bench::CHeapAllocationCount();
        }
    }
    allocations += engine::HeapAllocationCount() + bench::CHeapAllocationCount() - before;
    events += inChunk;
    state.counters["allocs_per_event"] = events ? static_cast<double>(allocations) / static_cast<double>(events) : 0.0;
    state.counters["dropped"] = static_cast<double>(sink.Dropped());
}

void BM_LogEvent(benchmark::State& state) {
    RunLogBenchmark(state, [](AnalyticsSink& sink) { benchmark::DoNotOptimize(sink.Log("level_end")); });
}
BENCHMARK(BM_LogEvent);

void BM_LogEventSixParams(benchmark::State& state) {
    RunLogBenchmark(state, [](AnalyticsSink& sink) {
        benchmark::DoNotOptimize(sink.Log("ad_impression", {AnalyticsParam::Text("ad_platform", "House"),
                                                            AnalyticsParam::Text("ad_source", "House"),
                                                            AnalyticsParam::Text("ad_unit_name", "0123456789abcdef"),
                                                            AnalyticsParam::Text("ad_format", "REWARDED"),
                                                            AnalyticsParam::Number("value", 0.0),
                                                            AnalyticsParam::Text("currency", "USD")}));
    });
}
BENCHMARK(BM_LogEventSixParams);

// The game's call: AnalyticsManager::LogEvent finds the sink bound in the Locator, counts the name (seen
// before, so nothing is added) and logs it.
void BM_AnalyticsManagerLogEvent(benchmark::State& state) {
    struct Owner : engine::Object {};
    const Owner owner;
    RunLogBenchmark(state, [&owner, bound = false](AnalyticsSink& sink) mutable {
        if (!bound) {
            Locator::Bind<AnalyticsSink>(sink, owner);
            AnalyticsManager::LogEvent("level_end");
            bound = true;
        }
        AnalyticsManager::LogEvent("level_end");
    });
    AnalyticsManager::Reset();
}
BENCHMARK(BM_AnalyticsManagerLogEvent);

// On the writer thread: one record to its JSON line.
void BM_FormatLine(benchmark::State& state) {
    engine::AnalyticsRecord record;
    record.name.Assign("ad_impression");
    record.paramCount = 2;
    record.params[0].key.Assign("ad_platform");
    record.params[0].text.Assign("House");
    record.params[1].key.Assign("value");
    record.params[1].kind = AnalyticsParam::Kind::Number;
    record.mode.Assign("NORMAL_MODE");
    record.unixMillis = 1798156800123;
    for (auto _ : state) benchmark::DoNotOptimize(AnalyticsSink::FormatLine(record, "0123456789abcdef0123456789abcdef"));
}
BENCHMARK(BM_FormatLine);

}  // namespace

BENCHMARK_MAIN();
