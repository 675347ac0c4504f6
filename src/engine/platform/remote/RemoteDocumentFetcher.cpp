/*
 * Fetches a JSON document and repeats the attempt, with growing pauses, until one succeeds or Stop
 * is called. Natively a worker thread loops in Run; in the browser build Attempt, Attempted and
 * RetryTimer form the same loop out of callbacks. Both turn a response into a result with
 * Interpret and send each result, failures included, through Deliver to the main thread's queue.
 * The shared m_Completion stands for the current run: others hold it weakly, so once Stop resets
 * it, late results, transfers and retries find it gone and do nothing.
 */
#include "engine/platform/remote/RemoteDocumentFetcher.h"

#include <spdlog/spdlog.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/http/Backoff.h"
#include "engine/platform/http/SafeText.h"

namespace engine {

namespace {
// Canceled falls under Network with the default. Interpret calls this only for responses that are
// not Ok.
RemoteFetchResult::Reason ReasonOf(const HttpResult::Outcome outcome) {
    switch (outcome) {
        case HttpResult::Outcome::Refused:
            return RemoteFetchResult::Reason::Refused;
        case HttpResult::Outcome::HttpStatus:
            return RemoteFetchResult::Reason::HttpStatus;
        case HttpResult::Outcome::TooLarge:
            return RemoteFetchResult::Reason::TooLarge;
        default:
            return RemoteFetchResult::Reason::Network;
    }
}
}  // namespace

RemoteDocumentFetcher::RemoteDocumentFetcher(MainThreadQueue& mainThread, RemoteFetchSettings settings)
    : m_MainThread(mainThread), m_Settings(std::move(settings)) {}

RemoteDocumentFetcher::~RemoteDocumentFetcher() {
    Stop();
}

RemoteFetchResult RemoteDocumentFetcher::Interpret(const HttpResult& response) {
    RemoteFetchResult result;
    if (!response.Ok()) {
        result.reason = ReasonOf(response.outcome);
        result.message = EscapeForLog(response.error);
        return result;
    }
    // The false argument turns off exceptions, so bad JSON comes back as a discarded value. Valid
    // JSON that is not an object, such as [1], is rejected as well.
    nlohmann::json document = nlohmann::json::parse(response.body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        result.reason = RemoteFetchResult::Reason::NotJson;
        result.message =
            "the document is not a JSON object (" + std::to_string(response.body.size()) + " bytes)";
        return result;
    }
    result.status = RemoteFetchResult::Status::Success;
    result.document = std::move(document);
    return result;
}

void RemoteDocumentFetcher::Start(Completion completed) {
    // Ends and joins an earlier run first, so no old worker is reading the members replaced below.
    // m_Stop must be cleared after this and before the new thread starts, or its loop would end at
    // once.
    Stop();
    m_Stop = false;
    m_Completion = std::make_shared<Completion>(std::move(completed));
    m_Finished = std::make_shared<std::atomic<bool>>(false);
    if (m_Settings.url.empty()) {
        RemoteFetchResult result;
        result.reason = RemoteFetchResult::Reason::NotConfigured;
        result.message = "not configured";
        result.fetchTime = std::chrono::system_clock::now();
        result.attempt = 1;
        // Set before Deliver, so that a completion asking IsRunning gets false. This result
        // carries no retry, and no thread is started.
        m_Finished->store(true);
        Deliver(std::move(result));
        return;
    }
#ifdef __EMSCRIPTEN__
    Attempt(1);
#else
    m_Transferring->store(true);  // before the thread runs: the first transfer counts from now
    m_Thread = std::thread([this] { Run(); });
#endif
}

// The pause between two attempts counts as running, since m_Finished is set only when the run
// ends.
bool RemoteDocumentFetcher::IsRunning() const {
#ifdef __EMSCRIPTEN__
    return !m_Finished->load();
#else
    return m_Thread.joinable() && !m_Finished->load();
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
// A retry waiting on the page's timer; it goes ahead only while the run that set it is current.
struct PendingRetry {
    RemoteDocumentFetcher* fetcher;
    std::weak_ptr<RemoteDocumentFetcher::Completion> run;
    int attempt;
};
}  // namespace

void RemoteDocumentFetcher::Attempt(const int attempt) {
    // No cancel flag: a transfer may outlive this fetcher. Stop ends the run instead, and whatever
    // arrives for an ended run is dropped.
    HttpLimits limits = m_Settings.limits;
    limits.cancel = nullptr;
    m_Transferring->store(true);
    // The callback may arrive after this fetcher is gone, so it checks run before it touches this.
    // The transferring flag is cleared ahead of that check and is therefore reached through a
    // captured copy of the pointer.
    HttpClient::StartGet(m_Settings.url, limits,
                         [this, run = std::weak_ptr<Completion>(m_Completion), transferring = m_Transferring,
                          attempt](HttpResult response) {
                             transferring->store(false);
                             if (run.expired()) return;
                             Attempted(attempt, response);
                         });
}

void RemoteDocumentFetcher::Attempted(const int attempt, const HttpResult& response) {
    RemoteFetchResult result = Interpret(response);
    result.fetchTime = std::chrono::system_clock::now();
    result.attempt = attempt;
    if (result.Succeeded()) {
        m_Finished->store(true);
        Deliver(std::move(result));
        return;
    }
    result.message += " (" + RedactedUrl(m_Settings.url) + ")";
    result.nextRetry = BackoffDelay(attempt, m_Settings.firstRetry, m_Settings.maxRetry);
    // Read before result is moved away on the next line. With a first retry of 2 s, failed attempt
    // 1 waits 2 s and attempt 3 waits 8 s, up to maxRetry.
    const double wait = static_cast<double>(result.nextRetry.count());
    Deliver(std::move(result));
    emscripten_set_timeout(&RetryTimer, wait, new PendingRetry{this, m_Completion, attempt + 1});
}

void RemoteDocumentFetcher::RetryTimer(void* pending) {
    // Takes over the object allocated in Attempted, so it is freed whether or not the retry goes
    // ahead. A run started since has a different completion, so an old timer cannot continue it.
    const std::unique_ptr<PendingRetry> retry(static_cast<PendingRetry*>(pending));
    if (!retry->run.expired()) retry->fetcher->Attempt(retry->attempt);
}
#endif

void RemoteDocumentFetcher::Stop() {
    // Natively this flag is also the transfer's cancel flag, so a download in progress is aborted
    // as well as the loop.
    m_Stop = true;
    m_Wake.notify_all();
    // The join comes before the reset below because the worker reads m_Completion in Deliver.
    if (m_Thread.joinable()) m_Thread.join();
    // Ends the run: its transfers and retries still to come find it gone (the browser build).
    m_Completion.reset();
    m_Finished->store(true);
}

// True when the whole delay has passed, false when the run was stopped. The predicate is tested
// before blocking too, so a flag already set returns at once, and a spurious wake-up does not
// shorten the pause.
bool RemoteDocumentFetcher::Wait(const std::chrono::milliseconds delay) {
    std::unique_lock lock(m_WaitMutex);
    return !m_Wake.wait_for(lock, delay, [this] { return m_Stop.load(); });
}

#ifndef __EMSCRIPTEN__
void RemoteDocumentFetcher::Run() {
    HttpLimits limits = m_Settings.limits;
    limits.cancel = &m_Stop;
    // Built here on the worker, as RedactedUrl may be the call that loads libcurl.
    const std::string shownUrl = RedactedUrl(m_Settings.url);
    for (int attempt = 1; !m_Stop; ++attempt) {
        m_Transferring->store(true);
        const HttpResult response = HttpClient::Get(m_Settings.url, limits, true);
        // A response that arrives after Stop, usually a canceled one, is dropped without being
        // reported.
        if (m_Stop) break;
        RemoteFetchResult result = Interpret(response);
        result.fetchTime = std::chrono::system_clock::now();
        result.attempt = attempt;
        if (!result.Succeeded()) {
            result.message += " (" + shownUrl + ")";
            result.nextRetry = BackoffDelay(attempt, m_Settings.firstRetry, m_Settings.maxRetry);
        }
        // done and wait are taken now because Deliver receives result by move. Every failure leads
        // to another attempt, a refused address included.
        const bool done = result.Succeeded();
        const auto wait = result.nextRetry;
        // Set before Deliver, so a completion handling the success already sees IsRunning as
        // false.
        if (done) m_Finished->store(true);
        Deliver(std::move(result));
        m_Transferring->store(false);
        if (done || !Wait(wait)) break;
    }
    // The break after a stopped transfer skips the store in the loop, so the flag is cleared here
    // too.
    m_Transferring->store(false);
    m_Finished->store(true);
}
#endif

// The queued call captures the result and a weak pointer, not this, so it may run after the
// fetcher is destroyed. Locking keeps the function alive during the call, even if it calls Stop or
// Start itself.
void RemoteDocumentFetcher::Deliver(RemoteFetchResult result) {
    m_MainThread.Post([weak = std::weak_ptr<Completion>(m_Completion), result = std::move(result)] {
        if (const auto completion = weak.lock())
            if (*completion) (*completion)(result);
    });
}

}  // namespace engine
