#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/http/HttpClient.h"

namespace engine {

// The optional HTTP end of the analytics sink, run on the sink's worker thread. Lines are posted in
// batches as {"session": "...", "events": [line, ...]}; what cannot be posted (offline, a server error)
// waits in an outbox file of bounded size, newest kept, and goes first at the next attempt, which backs
// off 2, 4, 8 ... s up to 60 s after failures. The outbox survives the run.
class AnalyticsCollector {
public:
    struct Settings {
        std::string url;
        std::filesystem::path outbox;
        std::size_t outboxBytes = 256 * 1024;
        std::size_t batchEvents = 100;
        std::chrono::milliseconds firstRetry{2000};
        std::chrono::milliseconds maxRetry{60000};
        std::chrono::milliseconds timeout{5000};
        // Set at shutdown: a post in flight is abandoned (its events stay in the outbox).
        const std::atomic<bool>* cancel = nullptr;
    };

    AnalyticsCollector(Settings settings, std::string sessionId);

    // Takes new lines and posts what waits when it may.
    void Offer(std::vector<std::string>& lines);
    // Keeps everything not yet posted in the outbox (shutdown).
    void Spill();

    int Failures() const { return m_Failures; }
    std::size_t Posted() const { return m_Posted; }

private:
    std::string BatchBody(const std::vector<std::string>& lines, std::size_t begin, std::size_t end) const;
    HttpLimits Limits() const;
#ifdef __EMSCRIPTEN__
    // The browser build: one asynchronous post at a time, its lines kept in the outbox until the
    // collector took them; the answer arrives on the page's loop.
    void PostFirstBatch(std::vector<std::string> all);
    bool m_InFlight = false;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
#endif
    bool Post(const std::vector<std::string>& lines, std::size_t begin, std::size_t end);
    std::vector<std::string> ReadOutbox() const;
    void WriteOutbox(const std::vector<std::string>& lines) const;

    Settings m_Settings;
    std::string m_SessionId;
    std::vector<std::string> m_Pending;
    std::chrono::steady_clock::time_point m_NextAttempt{};
    int m_Failures = 0;
    std::size_t m_Posted = 0;
};

}  // namespace engine
