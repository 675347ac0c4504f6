/*
 * Turns logged events into JSON lines in a rotating file and, if configured, hands them to the
 * HTTP collector. Log copies an event into a ring buffer without taking a lock; the worker thread,
 * or a timer in the browser build, drains the ring, appends to the file and offers the same lines
 * to the collector. m_Head and m_Tail are ever-growing counts that split the ring between one
 * writer and one reader, and m_Delivered tells Flush how far the reader has got. The mutex guards
 * just the stop and flush signalling, not the events.
 */
#include "engine/platform/analytics/AnalyticsSink.h"

#include <spdlog/spdlog.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

#include <bit>
#include <cstdio>
#include <ctime>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/SafeText.h"

namespace engine {

namespace {

// Four 32-bit words at eight hex digits each make 32 characters. Leading zeros are kept, so the
// length is fixed: the word 0x1f becomes 0000001f. Hex digits need no escaping, which the
// collector's hand-built JSON relies on.
std::string NewSessionId() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t word = device();
        for (int shift = 28; shift >= 0; shift -= 4) id += kHex[(word >> shift) & 0xf];
    }
    return id;
}

// The milliseconds are split off first because time_t holds whole seconds: 1500 becomes
// 1970-01-01T00:00:01.500Z.
std::string IsoTime(const std::int64_t unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(unixMillis % 1000));
    return text;
}

}  // namespace

AnalyticsSink::AnalyticsSink(AnalyticsSettings settings)
    : m_Settings(std::move(settings)), m_SessionId(NewSessionId()) {
    // The capacity is rounded up to a power of two so that a count can be turned into a slot with
    // a mask: 1000 becomes 1024 with mask 1023.
    const std::size_t capacity =
        std::bit_ceil(m_Settings.ringCapacity < 2 ? std::size_t{2} : m_Settings.ringCapacity);
    m_Ring = std::make_unique<AnalyticsRecord[]>(capacity);
    m_Mask = capacity - 1;
    m_Mode.Assign("");
    if (!m_Settings.collectorUrl.empty()) {
        if (HttpClient::IsAllowedUrl(m_Settings.collectorUrl, false)) {
            m_Collector = std::make_unique<AnalyticsCollector>(
                AnalyticsCollector::Settings{.url = m_Settings.collectorUrl,
                                             .outbox = m_Settings.folder / kOutboxFileName,
                                             .outboxBytes = m_Settings.outboxBytes,
                                             .batchEvents = m_Settings.batchEvents,
                                             .firstRetry = m_Settings.collectorFirstRetry,
                                             .maxRetry = m_Settings.collectorMaxRetry,
                                             .timeout = m_Settings.collectorTimeout,
                                             .cancel = &m_Cancel},
                m_SessionId);
            spdlog::info("analytics: sending events to {}", RedactedUrl(m_Settings.collectorUrl));
        } else {
            // Without a collector the sink still works and events go to the file alone.
            spdlog::warn("analytics: collector address refused (http or https only): {}",
                         RedactedUrl(m_Settings.collectorUrl));
        }
    }
#ifdef __EMSCRIPTEN__
    m_Timer = emscripten_set_interval(&AnalyticsSink::PumpTimer,
                                      static_cast<double>(m_Settings.pollInterval.count()), this);
#else
    // Started last, because Run uses the ring and the collector at once.
    m_Thread = std::thread([this] { Run(); });
#endif
}

#ifdef __EMSCRIPTEN__
// The timer is stopped first so that it cannot fire on a destroyed sink. The last Pump may leave
// lines pending in the collector, which Spill then saves.
AnalyticsSink::~AnalyticsSink() {
    emscripten_clear_interval(m_Timer);
    Pump();
    if (m_Collector) m_Collector->Spill();
    if (m_File) std::fclose(m_File);
}

void AnalyticsSink::PumpTimer(void* sink) {
    static_cast<AnalyticsSink*>(sink)->Pump();
}

// One round of the work that Run does on its thread in the native build. The head is read before
// draining, so everything below upTo has been handled when m_Delivered is set.
void AnalyticsSink::Pump() {
    std::string lines;
    std::vector<std::string> batch;
    const std::uint64_t upTo = m_Head.load(std::memory_order_acquire);
    if (DrainRing(lines, batch)) Append(lines);
    if (m_Collector) m_Collector->Offer(batch);
    m_Delivered.store(upTo);
}

// Needs no waiting: the round runs to its end on the calling thread. A post it starts may still be
// unanswered on return.
void AnalyticsSink::Flush() {
    Pump();
}
#else
AnalyticsSink::~AnalyticsSink() {
    {
        // Set under the mutex so that the worker cannot test m_Stop, miss the change and then
        // sleep through the notification.
        const std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    // Lets the collector give up a post in flight, so that the join below need not wait for its
    // timeout.
    m_Cancel = true;
    m_Wake.notify_one();
    // The worker writes to m_File until it ends, so the file is closed after the join.
    m_Thread.join();
    if (m_File) std::fclose(m_File);
}
#endif

// Applies to events logged from now on: Log copies both values into each record, so those already
// in the ring keep their old context.
void AnalyticsSink::SetContext(const std::int32_t level, const std::string_view mode) {
    m_Level = level;
    m_Mode.Assign(mode);
}

// Returns false when the ring is full and the event is dropped; a cut event still returns true.
// The observer hears of both. Calls must not overlap, since the head is read and advanced without
// a claim on the slot.
bool AnalyticsSink::Log(const std::string_view name, const std::span<const AnalyticsParam> params) {
    if (m_Observer) m_Observer(name);
    const std::uint64_t head = m_Head.load(std::memory_order_relaxed);
    const std::uint64_t tail = m_Tail.load(std::memory_order_acquire);
    // The difference is the number of unread records. With 1024 slots, 1023 unread leave room for
    // one more and 1024 mean full. Dropping the new event keeps the caller from waiting and the
    // reader's slots from being overwritten.
    if (head - tail > m_Mask) {
        m_Dropped.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    AnalyticsRecord& record = m_Ring[head & m_Mask];
    bool whole = record.name.Assign(name);
    const std::size_t count =
        params.size() < AnalyticsRecord::kMaxParams ? params.size() : AnalyticsRecord::kMaxParams;
    whole = whole && count == params.size();
    for (std::size_t i = 0; i < count; ++i) {
        const AnalyticsParam& in = params[i];
        AnalyticsRecord::Param& out = record.params[i];
        // Assign stands before the && so that it runs even when an earlier text was cut; the other
        // way round, the remaining fields would keep what the slot held before.
        whole = out.key.Assign(in.key) && whole;
        out.kind = in.kind;
        out.integer = in.integer;
        out.number = in.number;
        whole = out.text.Assign(in.text) && whole;
    }
    record.paramCount = static_cast<std::uint8_t>(count);
    record.truncated = !whole;
    record.level = m_Level;
    record.mode = m_Mode;
    record.unixMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Dropped events return before this, so they leave no gap in the sequence.
    record.sequence = ++m_Sequence;
    // Publishes the record: the release store pairs with the acquire load in DrainRing, so the
    // reader sees the filled slot. It must stay after the last write to the record.
    m_Head.store(head + 1, std::memory_order_release);
    // The writer polls; it is woken early only when the ring fills up.
    if (head - tail == (m_Mask + 1) / 2) m_Wake.notify_one();
    return true;
}

#ifndef __EMSCRIPTEN__
// Waits until everything logged before the call has been through a worker round, including the
// collector's turn, so it can last as long as a post. Events logged meanwhile are not waited for.
// Delivered here means written to the file and offered, not accepted by the collector.
void AnalyticsSink::Flush() {
    const std::uint64_t target = m_Head.load();
    std::unique_lock lock(m_Mutex);
    m_FlushWanted = true;
    m_Wake.notify_one();
    m_Written.wait(lock, [&] { return m_Delivered.load() >= target; });
}
#endif

// The ordered type keeps the fields in the order they are set here. If a parameter key occurs
// twice, the later value replaces the earlier. A number that is not finite is written as null.
std::string AnalyticsSink::FormatLine(const AnalyticsRecord& record, const std::string_view sessionId) {
    nlohmann::ordered_json line;
    line["event"] = record.name.View();
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < record.paramCount; ++i) {
        const AnalyticsRecord::Param& p = record.params[i];
        const std::string key(p.key.View());
        switch (p.kind) {
            case AnalyticsParam::Kind::Text:
                params[key] = p.text.View();
                break;
            case AnalyticsParam::Kind::Integer:
                params[key] = p.integer;
                break;
            case AnalyticsParam::Kind::Number:
                params[key] = p.number;
                break;
        }
    }
    line["params"] = std::move(params);
    line["level"] = record.level;
    line["mode"] = record.mode.View();
    line["session"] = sessionId;
    line["time"] = IsoTime(record.unixMillis);
    line["seq"] = record.sequence;
    if (record.truncated) line["truncated"] = true;
    // Texts from outside (an ad network's names) may not be UTF-8: replaced, never a throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The reader's side of the ring, for one thread at a time. Fills lines for the file and, when
// there is a collector, batch with the same events without their newlines. False when there was
// nothing to read.
bool AnalyticsSink::DrainRing(std::string& lines, std::vector<std::string>& batch) {
    const std::uint64_t head = m_Head.load(std::memory_order_acquire);
    std::uint64_t tail = m_Tail.load(std::memory_order_relaxed);
    if (tail == head) return false;
    for (; tail != head; ++tail) {
        std::string line = FormatLine(m_Ring[tail & m_Mask], m_SessionId);
        lines += line;
        lines += '\n';
        if (m_Collector) batch.push_back(std::move(line));
    }
    // Hands the slots back to Log, so it must wait until the records have been formatted; released
    // earlier, they could be overwritten while being read.
    m_Tail.store(tail, std::memory_order_release);
    return true;
}

// Keeps one older log: the rename replaces the previous one. m_File is left null, which makes
// Append open a new file.
void AnalyticsSink::Rotate() {
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
    std::error_code error;
    std::filesystem::rename(m_Settings.folder / kFileName, m_Settings.folder / kPreviousFileName, error);
    if (error) spdlog::warn("analytics: could not rotate the log: {}", error.message());
    m_FileBytes = 0;
}

// Expects each line to end in a newline, as DrainRing builds them. With a limit of 100 and 90
// bytes in the file, lines of 20 and 30 bytes do not fit: the file is rotated and both go into the
// new one, 50 bytes in one write.
void AnalyticsSink::Append(const std::string& lines) {
    std::size_t start = 0;
    while (start < lines.size()) {
        if (!m_File) {
            const auto path = m_Settings.folder / kFileName;
            m_File = std::fopen(path.c_str(), "ab");
            if (!m_File) {
                spdlog::warn("analytics: cannot write {}; events are lost", path.string());
                return;
            }
            std::error_code error;
            // The file is opened for appending, so what an earlier run left in it counts towards
            // the rotation size.
            const auto size = std::filesystem::file_size(path, error);
            m_FileBytes = error ? 0 : static_cast<std::size_t>(size);
        }
        // Whole lines up to the rotation size; a single line larger than it still goes in alone.
        std::size_t end = start;
        while (end < lines.size()) {
            const std::size_t next = lines.find('\n', end) + 1;
            // The second half lets an oversized line into an empty file; without it the line would
            // never fit and the loop would rotate forever.
            if (m_FileBytes + (next - start) > m_Settings.rotateBytes && (end > start || m_FileBytes > 0))
                break;
            end = next;
        }
        if (end == start) {
            Rotate();
            continue;
        }
        std::fwrite(lines.data() + start, 1, end - start, m_File);
        m_FileBytes += end - start;
        start = end;
    }
    // Moves the data out of the stdio buffer before the caller advances m_Delivered, so the lines
    // can be read from the file once Flush returns.
    if (m_File) std::fflush(m_File);
}

#ifndef __EMSCRIPTEN__
void AnalyticsSink::Run() {
    std::string lines;
    std::vector<std::string> batch;
    while (true) {
        bool stop = false;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait_for(lock, m_Settings.pollInterval, [this] { return m_Stop || m_FlushWanted; });
            // Cleared before the ring is read: a Flush that arrives during this round sets it
            // again and gets a round of its own.
            m_FlushWanted = false;
            stop = m_Stop;
        }
        // Read before draining, so it is a lower bound. Records added in between may be written
        // too, but are not reported as delivered until the next round.
        const std::uint64_t upTo = m_Head.load(std::memory_order_acquire);
        lines.clear();
        if (DrainRing(lines, batch)) Append(lines);
        // Offer empties batch, which is why only lines is cleared at the top of the round.
        if (m_Collector) m_Collector->Offer(batch);
        {
            const std::lock_guard lock(m_Mutex);
            // Stored under the mutex so that Flush cannot check the old value and then begin to
            // wait after the notification has passed.
            m_Delivered.store(upTo);
        }
        m_Written.notify_all();
        // Tested after the work, so events logged before the stop still get a final round.
        if (stop) break;
    }
    if (m_Collector) m_Collector->Spill();
}

#endif

}  // namespace engine
