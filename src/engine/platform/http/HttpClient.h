#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Bounds of one request. A body larger than maxBytes fails the request, whether the server announced
// its size or not.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds totalTimeout{10000};
    std::size_t maxBytes = 64 * 1024;
    // Checked while the transfer runs; setting it aborts the request (Outcome::Canceled).
    const std::atomic<bool>* cancel = nullptr;
    // The product token of the User-Agent header; the application's version follows it.
    std::string_view product = "engine-app";
};

struct HttpResult {
    enum class Outcome { Ok, Refused, Network, HttpStatus, TooLarge, Canceled };
    Outcome outcome = Outcome::Network;
    // The HTTP status (0 for file:// and for transfers that got none).
    long status = 0;
    std::string body;
    // Why it failed, safe for a log line (libcurl's message or the status, never the body).
    std::string error;

    bool Ok() const { return outcome == Outcome::Ok; }
};

// Blocking HTTP(S) and file:// transfers with libcurl (loaded by the first of them; without it every
// transfer fails as a network fault and no address is allowed), for worker threads. The browser build has neither
// libcurl nor a thread that may block: there the transfers run on the browser's fetch
// (platform/web/FetchHttpClient.cpp) and only the asynchronous StartGet and StartPost exist. Only http, https
// and (when allowed) file addresses are fetched; a redirect may lead to http or https only, so nothing a
// server says can make the game read a local file. Proxies and certificates follow the system's settings.
class HttpClient {
public:
    // Loads libcurl and runs its process-wide set-up (CurlLibrary); every request does it first, cheap
    // after the first. Nothing needs to call it early: the first transfer, on its worker, loads it.
    static void GlobalInit();

#ifdef __EMSCRIPTEN__
    // `done` runs once, from the page's event loop (the main thread), after the frame that started the
    // transfer. file:// is refused there (the page reads no local file). The browser follows redirects
    // itself (to http or https only; up to its own limit), sets its own User-Agent and has no separate
    // connect timeout: totalTimeout bounds the whole transfer. `limits.cancel` must outlive the transfer.
    using Completion = std::function<void(HttpResult)>;
    static void StartGet(std::string_view url, const HttpLimits& limits, Completion done);
    static void StartPost(std::string_view url, std::string_view body, std::string_view contentType,
                          const HttpLimits& limits, Completion done);
#else
    static HttpResult Get(std::string_view url, const HttpLimits& limits, bool allowFile);
    // A POST of `body`; http and https only.
    static HttpResult Post(std::string_view url, std::string_view body, std::string_view contentType,
                           const HttpLimits& limits);
#endif

    // Whether the address parses and has an allowed scheme.
    static bool IsAllowedUrl(std::string_view url, bool allowFile);
};

}  // namespace engine
