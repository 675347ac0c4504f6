/*
 * Brings the remote settings into the Constant values and lets the loading screen go on. Start
 * builds the fetcher and begins the fetch; each attempt's result arrives in OnFetched, which
 * counts it, applies a good document and calls CallPopup whatever the outcome. OnDestroy drops the
 * fetcher, which ends the chain.
 */
#include "services/RemoteSettingsManager.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>

#include "core/Constant.h"
#include "core/Locator.h"
#include "engine/platform/remote/RemoteValues.h"
#include "services/ISplashScreen.h"
#include "services/ServiceOptions.h"

namespace {
// gmtime_r fills a local struct instead of a shared static one. With a four-digit year the text
// takes 23 characters and its terminator, within the 32 reserved.
std::string FetchTimeText(const std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}
}  // namespace

void RemoteSettingsManager::Start() {
    // A duplicate manager never gets a fetcher, so FetchDataAsync on it returns at once.
    if (!IsRegisteredInstance()) return;
    const ServiceOptions* options = Locator::Get<ServiceOptions>();
    engine::RemoteFetchSettings settings;
    if (options) settings.url = options->remoteSettingsUrl;
    remoteConfigInstance =
        std::make_unique<engine::RemoteDocumentFetcher>(GetRuntime().MainThread(), settings);
    FetchDataAsync();
}

void RemoteSettingsManager::OnDestroy() {
    // Stops a transfer in flight and a pending retry; undelivered results are dropped.
    remoteConfigInstance.reset();
}

void RemoteSettingsManager::FetchDataAsync() {
    if (!remoteConfigInstance) return;
    spdlog::info("Fetching data...");
    // The callback holds an ObjectRef instead of a bare this, and skips the result when the
    // manager no longer resolves.
    engine::ObjectRef<RemoteSettingsManager> self(this);
    remoteConfigInstance->Start([self](const engine::RemoteFetchResult& result) {
        if (RemoteSettingsManager* manager = self.Get()) manager->OnFetched(result);
    });
}

void RemoteSettingsManager::OnFetched(const engine::RemoteFetchResult& result) {
    ++m_Attempts;
    if (result.Succeeded()) {
        spdlog::info("Fetch completed successfully!");
        // Applied before the release, so the loading screen moves on with the new constants in
        // place.
        Apply(result);
        CallPopup();
        return;
    }
    spdlog::info("Fetch encountered an error.");
    spdlog::info("Fetch failed for unknown reason");
    spdlog::info("Remote settings: {}", result.message);
    CallPopup();
    // The fetcher tries again by itself, after a growing pause: never a busy loop while offline.
    if (result.nextRetry.count() > 0)
        spdlog::info("Fetching data again in {} s", std::chrono::duration<double>(result.nextRetry).count());
}

void RemoteSettingsManager::Apply(const engine::RemoteFetchResult& result) {
    spdlog::info("Remote data loaded and ready (last fetch time {}).", FetchTimeText(result.fetchTime));
    const nlohmann::json& document = result.document;
    // The fallback is the built-in default, not the current value: a later document without the
    // key resets an earlier remote value. A value of 5000 is cut to 3600.
    Constant::gapTimeInter =
        engine::ReadRemoteInteger(document, "gapTimeInter", Constant::kGapTimeInter, 0, kMaxGapTimeInter);
    spdlog::error("play time to show inter: {}", Constant::gapTimeInter);
    Constant::RemoteConfig_InterShowAfterLevel = engine::ReadRemoteInteger(
        document, "InterShowAfterLevel", Constant::kInterShowAfterLevel, 0, kMaxInterShowAfterLevel);
    Constant::enableAskGDPRPopup =
        engine::ReadRemoteBool(document, "enableAskGDPRPopup", Constant::kEnableAskGDPRPopup);
    m_Applied = true;
}

void RemoteSettingsManager::CallPopup() {
    if (isCallPopup) return;
    // Set before StartLoad, so a nested call returns at once. It is also set when no screen is
    // bound, and a screen bound later is then not released from here.
    isCallPopup = true;
    if (ISplashScreen* splash = Locator::Get<ISplashScreen>()) splash->StartLoad();
}
