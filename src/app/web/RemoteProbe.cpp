// The remote-settings fetch as the page runs it, for the browser test: bladespin_fetch_remote(url) starts
// the engine's RemoteDocumentFetcher on that address (asynchronous fetches, retries on the page's
// timers); bladespin_remote_result() answers "" while nothing arrived, then the document as JSON, or
// "failed: <why>" for a failed attempt (the fetcher keeps retrying behind it).
// bladespin_analytics_probe(url, name) logs one event into an analytics sink (in /tmp) whose collector is
// `url`, as the game's events would go: the writer's round on the page's interval, the post asynchronous.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/analytics/AnalyticsSink.h"
#include "engine/platform/remote/RemoteDocumentFetcher.h"

namespace {

struct RemoteProbe {
    engine::MainThreadQueue queue;
    std::unique_ptr<engine::RemoteDocumentFetcher> fetcher;
    std::string result;
    std::unique_ptr<engine::AnalyticsSink> analytics;
};

RemoteProbe& Probe() {
    static RemoteProbe probe;
    return probe;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bladespin_fetch_remote(const char* url) {
    RemoteProbe& probe = Probe();
    probe.result.clear();
    probe.fetcher = std::make_unique<engine::RemoteDocumentFetcher>(
        probe.queue, engine::RemoteFetchSettings{.url = url ? url : ""});
    probe.fetcher->Start([&probe](const engine::RemoteFetchResult& result) {
        probe.result = result.Succeeded() ? result.document.dump() : "failed: " + result.message;
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* bladespin_remote_result() {
    RemoteProbe& probe = Probe();
    // Results arrive through the queue, as the game's main loop would drain it.
    probe.queue.Drain();
    return probe.result.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void bladespin_analytics_probe(const char* url, const char* name) {
    RemoteProbe& probe = Probe();
    if (!probe.analytics) {
        const std::filesystem::path folder = "/tmp/analytics-probe";
        std::filesystem::create_directories(folder);
        probe.analytics = std::make_unique<engine::AnalyticsSink>(
            engine::AnalyticsSettings{.folder = folder, .collectorUrl = url ? url : ""});
    }
    probe.analytics->Log(name ? name : "", {engine::AnalyticsParam::Text("probe", "web-test")});
}
