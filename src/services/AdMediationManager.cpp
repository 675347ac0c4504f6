/*
 * Drives the ads through a chain of callbacks: Start leads to InitMediation, whose completion
 * callback sets up the three formats. Interstitials and rewarded ads then keep themselves stocked
 * by requesting a new ad after a close, a failed show or, with a delay, a failed load.
 * isBlockInter holds interstitials back until the gap timer clears it. m_RewardedShowing and
 * isEarnedReward together decide whether a reward is paid at the close or afterwards. The network
 * is looked up at each use rather than stored, so the methods have to handle finding none.
 */
#include "services/AdMediationManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Constant.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/InputSystem.h"
#include "services/AnalyticsManager.h"
#include "services/ServiceOptions.h"

using engine::AdFormat;

// The exponent is clamped to 0..6 before ldexp raises 2 to it: 3 failures give 8 s, 9 give 64 s,
// and a zero or negative count gives 1 s.
float AdMediationManager::RetryDelaySeconds(const std::int32_t failures) {
    return std::ldexp(1.0f, std::clamp(failures, 0, kMaxBackoffExponent));
}

engine::IAdNetwork* AdMediationManager::Network() const {
    return Locator::Get<engine::IAdNetwork>();
}

void AdMediationManager::Start() {
    // An instance that is not the registered singleton skips the setup, so a duplicate does not
    // initialise the network again.
    if (IsRegisteredInstance()) InitMediation();
}

void AdMediationManager::InitMediation() {
    if (isHack) return;
    engine::IAdNetwork* network = Network();
    if (!network) {
        spdlog::info("No ad network in this build: ads stay unavailable");
        return;
    }
    engine::ObjectRef<AdMediationManager> self(this);
    // Setup and the first loads wait for this completion callback. It holds an ObjectRef instead
    // of `this` because the manager may be gone when it runs; the later ad callbacks and timers
    // use the same pattern.
    network->Initialize(ad_settings::kSdkKey, ad_settings::kUserId, [self] {
        if (AdMediationManager* manager = self.Get()) manager->OnInitialized();
    });
}

bool AdMediationManager::IsInitialize() const {
    const engine::IAdNetwork* network = Network();
    return network && network->IsInitialized();
}

void AdMediationManager::OnInitialized() {
    SetupBanner();
    SetupInterstitial();
    SetupRewarded();
    // Revenue is reported through each format's listener (set once per format, so never twice).
    if (isTestMode)
        if (engine::IAdNetwork* network = Network()) network->ShowMediationDebugger();
}

void AdMediationManager::SetupBanner() {
    engine::IAdNetwork* network = Network();
    if (!network) return;
    network->CreateBanner(bannerAdUnitId, engine::BannerPosition::BottomCenter);
    network->SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    network->SetBannerBackgroundColor(bannerAdUnitId, engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    engine::ObjectRef<AdMediationManager> self(this);
    engine::AdCallbacks callbacks;
    callbacks.revenuePaid = [self](const engine::AdInfo& info) {
        if (const AdMediationManager* manager = self.Get()) manager->OnRevenuePaid(info);
    };
    network->SetCallbacks(AdFormat::Banner, std::move(callbacks));
}

void AdMediationManager::SetupInterstitial() {
    engine::IAdNetwork* network = Network();
    if (!network) return;
    engine::ObjectRef<AdMediationManager> self(this);
    engine::AdCallbacks callbacks;
    // A successful load ends the run of failures, so the next failure waits 2 s again instead of
    // continuing up the scale.
    callbacks.loaded = [self](const engine::AdInfo&) {
        if (AdMediationManager* manager = self.Get()) manager->retryAttemptInter = 0;
    };
    callbacks.loadFailed = [self](const std::string&, const engine::AdError&) {
        if (AdMediationManager* manager = self.Get()) manager->OnLoadFailed(AdFormat::Interstitial);
    };
    // A failed show requests a replacement at once, without the backoff; only if that load fails
    // too does OnLoadFailed start its delay.
    callbacks.displayFailed = [self](const engine::AdInfo&, const engine::AdError& error) {
        spdlog::warn("The interstitial could not be shown: {}", error.message);
        if (AdMediationManager* manager = self.Get()) manager->LoadInterstitial();
    };
    callbacks.hidden = [self](const engine::AdInfo&) {
        if (AdMediationManager* manager = self.Get()) manager->OnInterstitialHidden();
    };
    callbacks.revenuePaid = [self](const engine::AdInfo& info) {
        if (const AdMediationManager* manager = self.Get()) manager->OnRevenuePaid(info);
    };
    // The callbacks go in before the first load, so that its result already reaches the handlers
    // above.
    network->SetCallbacks(AdFormat::Interstitial, std::move(callbacks));
    LoadInterstitial();
}

void AdMediationManager::SetupRewarded() {
    engine::IAdNetwork* network = Network();
    if (!network) return;
    engine::ObjectRef<AdMediationManager> self(this);
    engine::AdCallbacks callbacks;
    callbacks.loaded = [self](const engine::AdInfo&) {
        if (AdMediationManager* manager = self.Get()) manager->retryAttemptReward = 0;
    };
    callbacks.loadFailed = [self](const std::string&, const engine::AdError&) {
        if (AdMediationManager* manager = self.Get()) manager->OnLoadFailed(AdFormat::Rewarded);
    };
    callbacks.displayFailed = [self](const engine::AdInfo&, const engine::AdError& error) {
        spdlog::warn("The rewarded ad could not be shown: {}", error.message);
        if (AdMediationManager* manager = self.Get()) {
            // The flag must drop here as well as on a close, otherwise OnRewardReceived would go
            // on treating the ad as being on screen. The waiting callback is not run; the next
            // ShowRewardAd that finds an ad ready replaces it.
            manager->m_RewardedShowing = false;
            manager->LoadRewardedAd();
        }
    };
    callbacks.rewardReceived = [self](const engine::AdInfo&, const engine::AdReward&) {
        if (AdMediationManager* manager = self.Get()) manager->OnRewardReceived();
    };
    callbacks.hidden = [self](const engine::AdInfo&) {
        if (AdMediationManager* manager = self.Get()) manager->OnRewardedHidden();
    };
    callbacks.revenuePaid = [self](const engine::AdInfo& info) {
        if (const AdMediationManager* manager = self.Get()) manager->OnRevenuePaid(info);
    };
    network->SetCallbacks(AdFormat::Rewarded, std::move(callbacks));
    LoadRewardedAd();
}

// The n-th consecutive failure waits 2^min(6, n) s of real time before the next request.
void AdMediationManager::OnLoadFailed(const AdFormat format) {
    const bool inter = format == AdFormat::Interstitial;
    // A reference, so the increment below changes the format's own counter, which its loaded
    // callback sets back to 0. After two failures in a row, a third makes it 3 and the wait 8 s.
    std::int32_t& attempts = inter ? retryAttemptInter : retryAttemptReward;
    ++attempts;
    const float delay = RetryDelaySeconds(attempts);
    spdlog::info("{} load failed ({} in a row), retrying in {} s", inter ? "Interstitial" : "Rewarded ad",
                 attempts, delay);
    engine::Tween& retry = inter ? m_RetryInter : m_RetryReward;
    // Dropping the pending retry keeps at most one per format, even when a load requested
    // elsewhere fails while a retry is still waiting.
    retry.Kill();
    engine::ObjectRef<AdMediationManager> self(this);
    retry = GetRuntime()
                .Tweens()
                .DelayedCall(delay,
                             [self, inter] {
                                 AdMediationManager* manager = self.Get();
                                 if (!manager) return;
                                 if (inter)
                                     manager->LoadInterstitial();
                                 else
                                     manager->LoadRewardedAd();
                             })
                .SetTarget(GetGameObject());
}

// Any format other than Rewarded is answered from the interstitial timer, Banner included.
bool AdMediationManager::IsRetryPending(const AdFormat format) const {
    return (format == AdFormat::Rewarded ? m_RetryReward : m_RetryInter).IsActive();
}

bool AdMediationManager::IsInterstitialReady() const {
    const engine::IAdNetwork* network = Network();
    return network && network->IsInterstitialReady(InterstitialUnitId);
}

void AdMediationManager::LoadInterstitial() {
    if (engine::IAdNetwork* network = Network()) network->LoadInterstitial(InterstitialUnitId);
}

void AdMediationManager::LoadRewardedAd() {
    if (engine::IAdNetwork* network = Network()) network->LoadRewardedAd(RewardAdUnitId);
}

// With no ServiceOptions bound, interstitials count as allowed.
bool AdMediationManager::InterstitialsAllowed() const {
    const ServiceOptions* options = Locator::Get<ServiceOptions>();
    return !options || !options->interstitialsOff;
}

bool AdMediationManager::InterConditionsHold() const {
    const PlayerData* profile = Locator::Get<PlayerData>();
    // A missing profile counts as level 0, so the level test then passes only if the threshold is
    // 0 or lower.
    const std::int64_t level = profile ? profile->CurrentLevel() : 0;
    return InterstitialsAllowed() && level >= Constant::RemoteConfig_InterShowAfterLevel && !isBlockInter &&
           IsInterstitialReady();
}

void AdMediationManager::ShowInterstitial() {
    if (isHack) return;
    // Hands the stored callback to the overload, which overwrites that same field, so the callback
    // set earlier stays in place for this close.
    ShowInterstitial(CallbackAfterCloseInter);
}

// Tests the same conditions as InterConditionsHold, but in two steps: a refusal by option, level
// or block just returns, while a missing ad also requests a load. On false this method has not run
// the callback, so the caller has to carry on by itself.
bool AdMediationManager::ShowInterstitial(CloseCallback callback) {
    CallbackAfterCloseInter = std::move(callback);
    const PlayerData* profile = Locator::Get<PlayerData>();
    const std::int64_t level = profile ? profile->CurrentLevel() : 0;
    if (!InterstitialsAllowed() || level < Constant::RemoteConfig_InterShowAfterLevel || isBlockInter)
        return false;
    if (!IsInterstitialReady()) {
        LoadInterstitial();
        return false;
    }
    isBlockInter = true;
    ++countShowInter;
    // Network() needs no null check here, because IsInterstitialReady is true only with a network
    // bound.
    Network()->ShowInterstitial(InterstitialUnitId);
    AnalyticsManager::LogEvent(AnalyticsManager::m_Show_Inter);
    // The gap is counted from the show request, not from the close, so time spent watching the ad
    // is part of it.
    CountBlockTime();
    return true;
}

bool AdMediationManager::IsCanShowInterCheckAllCondition() const {
    return InterConditionsHold();
}

void AdMediationManager::ShowInterstitialAdDelay() {
    if (!InterConditionsHold()) return;
    isBlockInter = true;
    isDelayInter = true;
    Network()->ShowInterstitial(InterstitialUnitId);
}

// The callback runs before the watched-ad count goes up, so it still sees the old number;
// PayReward does these two in the opposite order.
void AdMediationManager::OnInterstitialHidden() {
    isDelayInter = false;
    if (CallbackAfterCloseInter) CallbackAfterCloseInter();
    AddWatchedAd();
    LoadInterstitial();
}

void AdMediationManager::CountBlockTime() {
    // Without the kill, an older timer could lift the block before the newest gap has passed.
    m_GapTimer.Kill();
    engine::ObjectRef<AdMediationManager> self(this);
    m_GapTimer = GetRuntime()
                     .Tweens()
                     .DelayedCall(static_cast<float>(Constant::gapTimeInter),
                                  [self] {
                                      if (AdMediationManager* manager = self.Get())
                                          manager->isBlockInter = false;
                                  })
                     .SetTarget(GetGameObject());
}

// Not a pure query: when no ad is ready it also requests one, so a button that keeps asking can
// find one later.
bool AdMediationManager::IsRewardReady() {
    engine::IAdNetwork* network = Network();
    if (isHack || !network) return false;
    const bool ready = network->IsRewardedAdReady(RewardAdUnitId);
    if (!ready) LoadRewardedAd();
    return ready;
}

void AdMediationManager::ShowRewardAd(RewardCallback callback) {
    if (isHack) {
        CallbackFunc = std::move(callback);
        // The callback runs inside this call, before ShowRewardAd returns, whereas a real ad
        // reports back later through the network's callbacks.
        if (CallbackFunc) CallbackFunc(true);
        return;
    }
    engine::IAdNetwork* network = Network();
    // With no ad ready the callback is dropped without being called, so a caller must not count on
    // hearing back.
    if (!network || !network->IsRewardedAdReady(RewardAdUnitId)) {
        LoadRewardedAd();
        return;
    }
    // A late reward of an earlier ad can no longer be told from this one's.
    m_LateRewardCallback = nullptr;
    // The per-ad state is reset before the network is asked to show, so nothing left by an earlier
    // ad can pay for this one.
    isEarnedReward = false;
    m_RewardedShowing = true;
    CallbackFunc = std::move(callback);
    network->ShowRewardedAd(RewardAdUnitId);
}

void AdMediationManager::OnRewardReceived() {
    // While the ad is showing, the reward is only noted; OnRewardedHidden pays it, so the game's
    // callback runs after the close.
    if (m_RewardedShowing) {
        isEarnedReward = true;
        return;
    }
    // The network granted the reward after the ad closed: pay it, once, for that ad.
    if (!m_LateRewardCallback) return;
    // The callback moves to a local first because it may call ShowRewardAd, which overwrites this
    // field. The explicit null matters too: a moved-from callable need not be empty, and a
    // repeated report must find nothing to pay.
    RewardCallback callback = std::move(m_LateRewardCallback);
    m_LateRewardCallback = nullptr;
    spdlog::info("The rewarded ad's reward arrived after it closed; paid");
    PayReward(callback);
}

void AdMediationManager::OnRewardedHidden() {
    // Cleared first, so that a reward arriving from here on takes the late path in
    // OnRewardReceived.
    m_RewardedShowing = false;
    LoadRewardedAd();
    if (!isEarnedReward) {
        // Closed without a reward so far: the callback is parked until the reward arrives or
        // another rewarded ad is shown. If there was no callback, a late reward is ignored.
        m_LateRewardCallback = std::move(CallbackFunc);
        CallbackFunc = nullptr;
        return;
    }
    isEarnedReward = false;
    RewardCallback callback = std::move(CallbackFunc);
    CallbackFunc = nullptr;
    PayReward(callback);
}

void AdMediationManager::PayReward(RewardCallback& callback) {
    // The ad is counted before the callback runs, so the callback sees the new total, and it is
    // counted even when the callback is empty.
    AddWatchedAd();
    if (callback) callback(true);
    CountBlockTime();
}

void AdMediationManager::AddWatchedAd() const {
    if (PlayerData* profile = Locator::Get<PlayerData>())
        profile->SetNumberWatchAds(profile->NumberWatchAds() + 1);
}

void AdMediationManager::OnRevenuePaid(const engine::AdInfo& info) const {
    const engine::IAdNetwork* network = Network();
    const std::string_view platform = network ? network->PlatformName() : ad_settings::kMediationPlatform;
    const std::string_view format = engine::AdFormatLabel(info.format);
    const std::array parameters{
        engine::AnalyticsParam::Text("ad_platform", platform),
        engine::AnalyticsParam::Text("ad_source", info.networkName),
        engine::AnalyticsParam::Text("ad_unit_name", info.adUnitId),
        engine::AnalyticsParam::Text("ad_format", format),
        engine::AnalyticsParam::Number("value", info.revenue),
        engine::AnalyticsParam::Text("currency", "USD"),
    };
    // Both events carry the same parameters, so adding up revenue across the two names would count
    // each impression twice.
    AnalyticsManager::LogEvent(AnalyticsManager::ad_max, parameters);
    AnalyticsManager::LogEvent(AnalyticsManager::ad_impression, parameters);
}

void AdMediationManager::ShowBanner() {
    if (engine::IAdNetwork* network = Network()) network->ShowBanner(bannerAdUnitId);
}

void AdMediationManager::HideBanner() {
    if (engine::IAdNetwork* network = Network()) network->HideBanner(bannerAdUnitId);
}

float AdMediationManager::GetBannerHeight() const {
    const engine::IAdNetwork* network = Network();
    // The height is computed for the current output width; without a network it is 0, so a layout
    // using it reserves no space.
    return network ? network->GetAdaptiveBannerHeight(GetRuntime().Input().View().outputSize.x) : 0.0f;
}

void AdMediationManager::DelayShowBanner() {
    twDelayBanner.Kill();
    engine::ObjectRef<AdMediationManager> self(this);
    twDelayBanner = GetRuntime()
                        .Tweens()
                        .DelayedCall(kBannerDelaySeconds,
                                     [self] {
                                         if (AdMediationManager* manager = self.Get()) manager->ShowBanner();
                                     })
                        .SetTarget(GetGameObject());
}
