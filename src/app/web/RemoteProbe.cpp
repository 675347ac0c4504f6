// The remote-settings fetch as the page runs it, for the browser test: bladespin_fetch_remote(url) starts
// the engine's RemoteDocumentFetcher on that address (asynchronous fetches, retries on the page's
// timers); bladespin_remote_result() answers "" while nothing arrived, then the document as JSON, or
// "failed: <why>" for a failed attempt (the fetcher keeps retrying behind it).
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/remote/RemoteDocumentFetcher.h"

namespace {

struct RemoteProbe {
    engine::MainThreadQueue queue;
    std::unique_ptr<engine::RemoteDocumentFetcher> fetcher;
    std::string result;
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
