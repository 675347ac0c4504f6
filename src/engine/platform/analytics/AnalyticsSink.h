#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/analytics/AnalyticsCollector.h"
#include "engine/platform/analytics/AnalyticsRecord.h"

namespace engine {

struct AnalyticsSettings {
    // The data folder; the log is <folder>/analytics.jsonl, the one before it analytics.1.jsonl.
    std::filesystem::path folder;
    // A log that would grow past this starts afresh; the previous one is kept, older ones go.
    std::size_t rotateBytes = 1024 * 1024;
    // Events the frame thread may run ahead of the writer (a power of two); beyond it they are dropped.
    // A record is about 1.4 KB, all resident: the game logs a few events a second and the writer is woken
    // at half full, so 128 leave a wide margin for 176 KB.
    std::size_t ringCapacity = 128;
    // How often the writer looks for events when not woken.
    std::chrono::milliseconds pollInterval{100};
    // An http(s) collector that receives the events in batches; empty = off.
    std::string collectorUrl;
    std::size_t batchEvents = 100;
    // Events the collector has not taken wait in <folder>/analytics-outbox.jsonl, kept under this size
    // (the oldest go first).
    std::size_t outboxBytes = 256 * 1024;
    std::chrono::milliseconds collectorFirstRetry{2000};
    std::chrono::milliseconds collectorMaxRetry{60000};
    std::chrono::milliseconds collectorTimeout{5000};
};

// The analytics events of a run, as JSON lines in the data folder:
//   {"event":"level_end","params":{},"level":3,"mode":"NORMAL_MODE","session":"<32 hex>",
//    "time":"2026-12-25T10:00:00.123Z","seq":17}
// Log copies the event into a preallocated ring (no heap, no lock, no system call) and returns; a
// worker thread formats and appends the lines, rotates the file, and posts batches to the optional
// collector, keeping what it could not deliver in a bounded outbox for the next attempt or run.
//
// Log and SetContext are for one thread (the game's main thread). A full ring drops the event and
// counts it. Destruction writes what is still queued.
class AnalyticsSink {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kPreviousFileName = "analytics.1.jsonl";
    static constexpr std::string_view kOutboxFileName = "analytics-outbox.jsonl";

    explicit AnalyticsSink(AnalyticsSettings settings);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // The level and mode written with every following event.
    void SetContext(std::int32_t level, std::string_view mode);

    // False when the ring was full and the event was dropped.
    bool Log(std::string_view name, std::span<const AnalyticsParam> params = {});
    bool Log(std::string_view name, std::initializer_list<AnalyticsParam> params) {
        return Log(name, std::span<const AnalyticsParam>(params.begin(), params.size()));
    }

    // Hears every event's name as it is logged, on the logging thread (scenario counters, tests).
    void SetObserver(std::function<void(std::string_view name)> observer) {
        m_Observer = std::move(observer);
    }

    // Blocks until every event logged so far is in the file (and offered to the collector once).
    void Flush();

    const std::string& SessionId() const { return m_SessionId; }
    std::uint64_t Dropped() const { return m_Dropped.load(std::memory_order_relaxed); }
    std::uint64_t Delivered() const { return m_Delivered.load(); }
    std::filesystem::path FilePath() const { return m_Settings.folder / kFileName; }

    // One record as its JSON line (no line break).
    static std::string FormatLine(const AnalyticsRecord& record, std::string_view sessionId);

private:
#ifdef __EMSCRIPTEN__
    // The browser build has no thread: the page's timer runs the writer's round on the main loop
    // every pollInterval, and Flush runs one at once.
    static void PumpTimer(void* sink);
    void Pump();
    long m_Timer = 0;
#endif
    void Run();
    // Writes what the ring holds; true when it found anything.
    bool DrainRing(std::string& lines, std::vector<std::string>& batch);
    void Append(const std::string& lines);
    void Rotate();

    AnalyticsSettings m_Settings;
    std::string m_SessionId;
    std::unique_ptr<AnalyticsRecord[]> m_Ring;
    std::size_t m_Mask = 0;
    // Producer writes m_Head, the worker m_Tail.
    std::atomic<std::uint64_t> m_Head{0};
    std::atomic<std::uint64_t> m_Tail{0};
    std::atomic<std::uint64_t> m_Dropped{0};
    std::uint64_t m_Sequence = 0;
    std::int32_t m_Level = 0;
    AnalyticsRecord::FixedText<AnalyticsRecord::kModeBytes> m_Mode;
    std::function<void(std::string_view)> m_Observer;

    std::FILE* m_File = nullptr;
    std::size_t m_FileBytes = 0;
    std::unique_ptr<AnalyticsCollector> m_Collector;

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Written;
    std::atomic<std::uint64_t> m_Delivered{0};
    bool m_FlushWanted = false;
    bool m_Stop = false;
    std::atomic<bool> m_Cancel{false};
    std::thread m_Thread;
};

}  // namespace engine
