#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/http/HttpClient.h"

namespace engine {

class MainThreadQueue;

struct RemoteFetchSettings {
    // http(s) or file:// address of the document; empty = not configured.
    std::string url;
    HttpLimits limits{.connectTimeout = std::chrono::milliseconds(3000),
                      .totalTimeout = std::chrono::milliseconds(8000),
                      .maxBytes = 64 * 1024,
                      .cancel = nullptr};
    // A failed attempt is tried again after firstRetry, then twice as long each time, up to maxRetry.
    std::chrono::milliseconds firstRetry{2000};
    std::chrono::milliseconds maxRetry{60000};
};

// One attempt's outcome, as the main thread receives it.
struct RemoteFetchResult {
    enum class Status { Success, Failed };
    enum class Reason { None, NotConfigured, Refused, Network, HttpStatus, TooLarge, NotJson };

    Status status = Status::Failed;
    Reason reason = Reason::None;
    // The document (a JSON object) on success.
    nlohmann::json document;
    // Why it failed, safe for a log line; the address is shown without user, password or query.
    std::string message;
    std::chrono::system_clock::time_point fetchTime;
    // 1 for the first attempt.
    int attempt = 0;
    // When the next attempt starts after a failure (zero when none follows).
    std::chrono::milliseconds nextRetry{0};

    bool Succeeded() const { return status == Status::Success; }
};

// Fetches one JSON document (the remote settings) on a worker thread (in the browser: asynchronous
// fetches and timers on the page's loop, no thread) and hands every attempt's result
// to the main thread through the engine's main-thread queue. A failed attempt (no network, an HTTP
// error, a body over the size limit, a body that is not a JSON object) is retried after 2, 4, 8 ... s,
// capped at 60 s, until one succeeds; then the worker ends. With no address configured the only
// attempt fails at once with Reason::NotConfigured and nothing is retried. Stop (or destruction)
// cancels a transfer in flight and a pending retry; results not yet delivered are dropped.
class RemoteDocumentFetcher {
public:
    using Completion = std::function<void(const RemoteFetchResult&)>;

    RemoteDocumentFetcher(MainThreadQueue& mainThread, RemoteFetchSettings settings);
    ~RemoteDocumentFetcher();
    RemoteDocumentFetcher(const RemoteDocumentFetcher&) = delete;
    RemoteDocumentFetcher& operator=(const RemoteDocumentFetcher&) = delete;

    // Main thread. Starts the attempts (a running fetch is stopped first).
    void Start(Completion completed);
    void Stop();
    // Main thread: attempts are still to come.
    bool IsRunning() const;
    // Any thread: an attempt's transfer is under way (its result not yet handed to the main thread).
    // Pauses between attempts do not count.
    bool IsTransferring() const { return m_Transferring->load(); }

    // Parses a fetched body; a failure names what was wrong.
    static RemoteFetchResult Interpret(const HttpResult& response);

private:
#ifdef __EMSCRIPTEN__
    // The browser build: each attempt is an asynchronous fetch and each retry a timer of the page, so
    // nothing waits on the main loop.
    void Attempt(int attempt);
    void Attempted(int attempt, const HttpResult& response);
    static void RetryTimer(void* pending);
#endif
    void Run();
    void Deliver(RemoteFetchResult result);
    // Sleeps up to `delay`; false when stopped meanwhile.
    bool Wait(std::chrono::milliseconds delay);

    MainThreadQueue& m_MainThread;
    RemoteFetchSettings m_Settings;
    std::shared_ptr<Completion> m_Completion;
    std::shared_ptr<std::atomic<bool>> m_Finished = std::make_shared<std::atomic<bool>>(true);
    // Shared with the browser build's callbacks, which may outlive this fetcher.
    std::shared_ptr<std::atomic<bool>> m_Transferring = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> m_Stop{false};
    std::mutex m_WaitMutex;
    std::condition_variable m_Wake;
    std::thread m_Thread;
};

}  // namespace engine
