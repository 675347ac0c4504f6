#pragma once

#include <cstdint>
#include <memory>

#include "core/MonoSingleton.h"
#include "engine/platform/remote/RemoteDocumentFetcher.h"

// Fetches the remote settings once at start-up and writes "gapTimeInter", "InterShowAfterLevel" and
// "enableAskGDPRPopup" into Constant, then releases the loading screen (CallPopup, once). The document
// comes over HTTP(S) (or file://) from the services' option `remoteSettingsUrl`, on a worker thread;
// every attempt's outcome is handled on the main thread. A failed attempt releases the screen with the
// defaults in force and is retried with a back-off (2, 4 ... 60 s), and a later success still updates
// the constants. With no address the fetch fails at once ("not configured") and is not retried.
// Values are outside input: a missing key or one of the wrong type keeps its default, numbers are
// clamped to a sane range (each logged as a warning).
class RemoteSettingsManager : public MonoSingleton<RemoteSettingsManager> {
public:
    static constexpr std::int64_t kMaxGapTimeInter = 3600;
    static constexpr std::int64_t kMaxInterShowAfterLevel = 100000;

    // Starts the attempts (a running fetch is stopped first).
    void FetchDataAsync();
    // Releases the loading screen the first time; later calls do nothing.
    void CallPopup();

    bool isCallPopup = false;
    // Fetched settings were applied.
    bool IsApplied() const { return m_Applied; }
    int Attempts() const { return m_Attempts; }
    // An attempt's transfer is under way (not a pause between attempts).
    bool IsFetching() const { return remoteConfigInstance && remoteConfigInstance->IsTransferring(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnFetched(const engine::RemoteFetchResult& result);
    void Apply(const engine::RemoteFetchResult& result);

    // The service's remote-settings object: the fetch of the settings document.
    std::unique_ptr<engine::RemoteDocumentFetcher> remoteConfigInstance;
    bool m_Applied = false;
    int m_Attempts = 0;
};
