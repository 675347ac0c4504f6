/*
 * Delivers finished JSON lines to an HTTP collector and keeps on disk what has not been accepted.
 * Offer gathers new lines in m_Pending, puts the outbox's older lines in front of them and posts
 * the result in batches, unless a retry delay is still running. The native build posts
 * synchronously and works through all batches in one call; the browser build starts one
 * asynchronous post per call and finishes in its callback. Spill moves pending lines to the
 * outbox, both to bound memory during a delay and to save them at shutdown.
 */
#include "engine/platform/analytics/AnalyticsCollector.h"

#include <spdlog/spdlog.h>

#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/http/Backoff.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/SafeText.h"

namespace engine {

AnalyticsCollector::AnalyticsCollector(Settings settings, std::string sessionId)
    : m_Settings(std::move(settings)), m_SessionId(std::move(sessionId)) {}

#ifdef __EMSCRIPTEN__
// Starts at most one batch per call: with batches of 100, 250 waiting lines need three posts, each
// begun by a later Offer. While a post is in flight or a delay runs, lines gather in memory until
// they make a full batch and are then spilled.
void AnalyticsCollector::Offer(std::vector<std::string>& lines) {
    for (std::string& line : lines) m_Pending.push_back(std::move(line));
    lines.clear();
    if (m_InFlight || std::chrono::steady_clock::now() < m_NextAttempt) {
        if (m_Pending.size() >= m_Settings.batchEvents) Spill();
        return;
    }
    std::vector<std::string> all = ReadOutbox();
    for (std::string& line : m_Pending) all.push_back(std::move(line));
    m_Pending.clear();
    if (!all.empty()) PostFirstBatch(std::move(all));
}

void AnalyticsCollector::PostFirstBatch(std::vector<std::string> all) {
    // Written before the post starts, since the answer comes after this function has returned and
    // the local list is gone.
    WriteOutbox(all);
    const std::size_t count = std::min(all.size(), m_Settings.batchEvents);
    m_InFlight = true;
    HttpClient::StartPost(
        m_Settings.url, BatchBody(all, 0, count), "application/json", Limits(),
        [this, alive = std::weak_ptr<bool>(m_Alive), count](const HttpResult& result) {
            // The callback can run after the collector is destroyed. m_Alive dies with it, so this
            // test must come before any use of a member.
            if (alive.expired()) return;  // shut down: the batch waits in the outbox
            m_InFlight = false;
            if (!result.Ok()) {
                spdlog::debug("analytics: collector post failed: {}", EscapeForLog(result.error));
                ++m_Failures;
                m_NextAttempt = std::chrono::steady_clock::now() +
                                BackoffDelay(m_Failures, m_Settings.firstRetry, m_Settings.maxRetry);
                return;
            }
            m_Posted += count;
            m_Failures = 0;
            // Read again rather than captured, because an Offer during the post may have spilled
            // more lines into the file.
            std::vector<std::string> rest = ReadOutbox();
            rest.erase(rest.begin(),
                       rest.begin() + static_cast<std::ptrdiff_t>(std::min(count, rest.size())));
            if (rest.empty())
                AtomicFile::Remove(m_Settings.outbox);
            else
                WriteOutbox(rest);
        });
}
#else
// Blocks the calling thread for the length of the posts. Outbox lines go first, so events are sent
// oldest first. batchEvents must be at least 1, or the loop would not advance.
void AnalyticsCollector::Offer(std::vector<std::string>& lines) {
    for (std::string& line : lines) m_Pending.push_back(std::move(line));
    lines.clear();
    const auto now = std::chrono::steady_clock::now();
    if (now < m_NextAttempt) {
        // Backing off: keep memory bounded by moving a full batch to the outbox.
        if (m_Pending.size() >= m_Settings.batchEvents) Spill();
        return;
    }
    std::vector<std::string> all = ReadOutbox();
    if (all.empty() && m_Pending.empty()) return;
    for (std::string& line : m_Pending) all.push_back(std::move(line));
    m_Pending.clear();
    for (std::size_t begin = 0; begin < all.size(); begin += m_Settings.batchEvents) {
        const std::size_t end = std::min(all.size(), begin + m_Settings.batchEvents);
        if (Post(all, begin, end)) {
            m_Posted += end - begin;
            continue;
        }
        ++m_Failures;
        const auto wait = BackoffDelay(m_Failures, m_Settings.firstRetry, m_Settings.maxRetry);
        m_NextAttempt = now + wait;
        spdlog::debug("analytics: collector unavailable, next attempt in {} ms", wait.count());
        // Keeps the failed batch and everything after it. With 250 lines in batches of 100, a
        // failure of the second batch stores the 150 lines from index 100; the first 100 are
        // already counted in m_Posted.
        WriteOutbox(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(begin), all.end()));
        return;
    }
    m_Failures = 0;
    // Reached when all batches were accepted; a file left behind would be read and posted again by
    // the next Offer.
    AtomicFile::Remove(m_Settings.outbox);
}

#endif

// Appends behind the lines already in the outbox to keep them in age order, rewriting the whole
// file through WriteOutbox, which applies the size limit.
void AnalyticsCollector::Spill() {
    if (m_Pending.empty()) return;
    std::vector<std::string> all = ReadOutbox();
    for (std::string& line : m_Pending) all.push_back(std::move(line));
    m_Pending.clear();
    WriteOutbox(all);
}

// Joins the lines as they are, so each must already be a complete JSON value, and the session id
// must need no escaping. Lines {"a":1} and {"b":2} in session ab give
// {"session":"ab","events":[{"a":1},{"b":2}]}.
std::string AnalyticsCollector::BatchBody(const std::vector<std::string>& lines, const std::size_t begin,
                                          const std::size_t end) const {
    std::string body = R"({"session":")" + m_SessionId + R"(","events":[)";
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) body += ',';
        body += lines[i];
    }
    body += "]}";
    return body;
}

HttpLimits AnalyticsCollector::Limits() const {
    HttpLimits limits;
    // Connecting may not take longer than the whole request is allowed to.
    limits.connectTimeout = std::min(limits.connectTimeout, m_Settings.timeout);
    limits.totalTimeout = m_Settings.timeout;
    limits.maxBytes = 16 * 1024;  // the collector's answer is not read
#ifndef __EMSCRIPTEN__
    // In the browser a post may outlive the sink that owns the flag.
    limits.cancel = m_Settings.cancel;
#endif
    return limits;
}

#ifndef __EMSCRIPTEN__
// Changes no counters or files; Offer does the bookkeeping from the result, so a failed batch is
// still in its list.
bool AnalyticsCollector::Post(const std::vector<std::string>& lines, const std::size_t begin,
                              const std::size_t end) {
    const HttpResult result =
        HttpClient::Post(m_Settings.url, BatchBody(lines, begin, end), "application/json", Limits());
    if (!result.Ok()) spdlog::debug("analytics: collector post failed: {}", EscapeForLog(result.error));
    return result.Ok();
}
#endif

// An outbox that cannot be read, as when none exists yet, counts as empty. The format is one event
// per line, which relies on events holding no raw line breaks.
std::vector<std::string> AnalyticsCollector::ReadOutbox() const {
    std::vector<std::string> lines;
    const auto text = AtomicFile::ReadText(m_Settings.outbox);
    if (!text) return lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void AnalyticsCollector::WriteOutbox(const std::vector<std::string>& lines) const {
    // The newest lines that fit.
    std::size_t bytes = 0;
    // Walks back from the newest line, counting one byte more per line for its newline, and stops
    // at the first that does not fit, so the kept lines are an unbroken run. With a limit of 10
    // and three lines of 4 bytes, each costs 5: the last two fit exactly, first ends at 1 and one
    // event is dropped.
    std::size_t first = lines.size();
    while (first > 0 && bytes + lines[first - 1].size() + 1 <= m_Settings.outboxBytes)
        bytes += lines[--first].size() + 1;
    std::string text;
    text.reserve(bytes);
    for (std::size_t i = first; i < lines.size(); ++i) text.append(lines[i]).push_back('\n');
    if (first > 0) spdlog::debug("analytics: outbox full, {} oldest events dropped", first);
    AtomicFile::WriteTextAtomic(m_Settings.outbox, text);
}

}  // namespace engine
