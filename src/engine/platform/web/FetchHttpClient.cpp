// HttpClient on the browser's fetch (Emscripten's emscripten_fetch, asynchronous): the same limits and
// outcomes as the libcurl client, delivered from the page's event loop.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/http/HttpClient.h"
#include "engine/platform/web/BrowserUrl.h"

namespace {

using engine::HttpClient;
using engine::HttpLimits;
using engine::HttpResult;

// Stops a transfer at once. Emscripten 3.1.6's emscripten_fetch_close only forgets the request and
// lets it run on into freed memory, so the request's handlers are dropped and it is aborted first.
// clang-format off
EM_JS(void, bladespin_fetch_abort, (unsigned id), {
    var xhr = (typeof Fetch !== 'undefined' && Fetch.xhrs) ? Fetch.xhrs[id - 1] : null;
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});
// clang-format on

struct Transfer {
    std::size_t maxBytes = 0;
    std::chrono::milliseconds timeout{0};
    const std::atomic<bool>* cancel = nullptr;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::string method;
    std::string contentTypeHeader;
    std::vector<const char*> headers;
    std::string body;
    HttpClient::Completion done;
    bool finished = false;
};

Transfer& TransferOf(emscripten_fetch_t* fetch) {
    return *static_cast<Transfer*>(fetch->userData);
}

// Hands the result over and releases the request; the transfer's own memory goes with it.
void Finish(emscripten_fetch_t* fetch, HttpResult result) {
    std::unique_ptr<Transfer> transfer(&TransferOf(fetch));
    transfer->finished = true;
    // Always, whatever the state reads: the browser may send the last progress event with the request
    // already done, and its load event would then reach the freed request.
    bladespin_fetch_abort(fetch->id);
    emscripten_fetch_close(fetch);
    if (transfer->done) transfer->done(std::move(result));
}

HttpResult Failure(const HttpResult::Outcome outcome, std::string error, const long status = 0) {
    HttpResult result;
    result.outcome = outcome;
    result.status = status;
    result.error = std::move(error);
    return result;
}

HttpResult TooLarge(const Transfer& transfer) {
    return Failure(HttpResult::Outcome::TooLarge,
                   "the response is larger than " + std::to_string(transfer.maxBytes) + " bytes");
}

bool Canceled(const Transfer& transfer) {
    return transfer.cancel && transfer.cancel->load();
}

void OnSuccess(emscripten_fetch_t* fetch) {
    Transfer& transfer = TransferOf(fetch);
    if (transfer.finished) return;
    if (Canceled(transfer)) return Finish(fetch, Failure(HttpResult::Outcome::Canceled, "canceled"));
    if (fetch->numBytes > transfer.maxBytes) return Finish(fetch, TooLarge(transfer));
    HttpResult result;
    result.outcome = HttpResult::Outcome::Ok;
    result.status = fetch->status;
    result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    Finish(fetch, std::move(result));
}

void OnError(emscripten_fetch_t* fetch) {
    Transfer& transfer = TransferOf(fetch);
    if (transfer.finished) return;
    if (Canceled(transfer)) return Finish(fetch, Failure(HttpResult::Outcome::Canceled, "canceled"));
    const long status = fetch->status;
    if (status != 0) {
        if (fetch->numBytes > transfer.maxBytes) return Finish(fetch, TooLarge(transfer));
        return Finish(
            fetch, Failure(HttpResult::Outcome::HttpStatus, "HTTP status " + std::to_string(status), status));
    }
    // The browser says no more than that the request failed; a timeout is told by the clock.
    const bool timedOut = std::chrono::steady_clock::now() - transfer.started >= transfer.timeout;
    Finish(fetch, Failure(HttpResult::Outcome::Network,
                          timedOut ? "timed out after " + std::to_string(transfer.timeout.count()) + " ms"
                                   : "the browser could not reach the address"));
}

// A body over the limit (announced, or as it arrives) or a cancel ends the transfer here.
void OnProgress(emscripten_fetch_t* fetch) {
    Transfer& transfer = TransferOf(fetch);
    if (transfer.finished) return;
    if (Canceled(transfer)) return Finish(fetch, Failure(HttpResult::Outcome::Canceled, "canceled"));
    const std::uint64_t seen = fetch->dataOffset + fetch->numBytes;
    if (fetch->totalBytes > transfer.maxBytes || seen > transfer.maxBytes) Finish(fetch, TooLarge(transfer));
}

void Start(const std::string_view url, const HttpLimits& limits, const std::string_view* postBody,
           const std::string_view contentType, HttpClient::Completion done) {
    if (!HttpClient::IsAllowedUrl(url, false)) {
        done(Failure(HttpResult::Outcome::Refused, "only http and https addresses are used"));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->maxBytes = limits.maxBytes;
    transfer->timeout = limits.totalTimeout;
    transfer->cancel = limits.cancel;
    transfer->done = std::move(done);
    transfer->method = postBody ? "POST" : "GET";

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", transfer->method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeout.count());
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    attr.onprogress = &OnProgress;
    if (postBody) {
        transfer->body = std::string(*postBody);
        transfer->contentTypeHeader = std::string(contentType);
        transfer->headers = {"Content-Type", transfer->contentTypeHeader.c_str(), nullptr};
        attr.requestHeaders = transfer->headers.data();
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    attr.userData = transfer.get();
    const std::string address(url);
    // The callbacks own the transfer from here (Finish frees it).
    Transfer* owned = transfer.release();
    if (!emscripten_fetch(&attr, address.c_str())) {
        std::unique_ptr<Transfer> back(owned);
        back->done(Failure(HttpResult::Outcome::Network, "the browser could not start a transfer"));
    }
}

}  // namespace

namespace engine {

void HttpClient::GlobalInit() {}

bool HttpClient::IsAllowedUrl(const std::string_view url, const bool allowFile) {
    const auto parts = BrowserUrl::Parse(url);
    if (!parts) return false;
    return parts->scheme == "http" || parts->scheme == "https" || (allowFile && parts->scheme == "file");
}

void HttpClient::StartGet(const std::string_view url, const HttpLimits& limits, Completion done) {
    Start(url, limits, nullptr, {}, std::move(done));
}

void HttpClient::StartPost(const std::string_view url, const std::string_view body,
                           const std::string_view contentType, const HttpLimits& limits, Completion done) {
    Start(url, limits, &body, contentType, std::move(done));
}

}  // namespace engine
