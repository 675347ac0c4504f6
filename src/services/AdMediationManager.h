#pragma once

#include <cstdint>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/core/InlineFunction.h"
#include "engine/platform/ads/AdNetwork.h"
#include "engine/resources/FieldCodec.h"
#include "engine/tween/Tween.h"
#include "services/AdSettings.h"

// The game's one gateway to the ad network the composition binds in the Locator (engine::IAdNetwork:
// the house network on desktop, a scripted one in scenarios, an SDK on phones). It keeps one
// interstitial and one rewarded ad loaded, retrying a failed load after 2^min(6, n) s (each format its
// own count), decides when an interstitial may show (level threshold, the gap timer on real time after
// each ad), runs the rewarded flow of the watch-an-ad buttons, sets up the bottom banner, and reports
// every impression's revenue ("ad_max", then "ad_impression").
//
// The rewarded contract: the callback runs at most once per shown ad, on the main thread, with true,
// and only when the player earned the reward. A reward the network reports only after the ad closed is
// still paid, once, for that ad. With no network bound nothing is ever ready.
class AdMediationManager : public MonoSingleton<AdMediationManager> {
public:
    // Held inline (an ObjectRef and a member pointer fit), so a watch-an-ad tap allocates nothing.
    using RewardCallback = engine::InlineFunction<void(bool)>;
    using CloseCallback = engine::InlineFunction<void()>;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("bannerAdUnitId", &AdMediationManager::bannerAdUnitId)
            .Add("InterstitialUnitId", &AdMediationManager::InterstitialUnitId)
            .Add("RewardAdUnitId", &AdMediationManager::RewardAdUnitId)
            .Add("isTestMode", &AdMediationManager::isTestMode)
            .Add("isHack", &AdMediationManager::isHack);
    }

    static constexpr int kMaxBackoffExponent = 6;
    static constexpr float kBannerDelaySeconds = 3.0f;
    // Seconds before the n-th consecutive failed load (n >= 1) is tried again: 2, 4 ... 64, 64.
    static float RetryDelaySeconds(std::int32_t failures);

    void InitMediation();
    bool IsInitialize() const;

    virtual bool IsRewardReady();
    virtual void ShowRewardAd(RewardCallback callback);
    // The one the level controller calls after a won level.
    virtual void ShowInterstitial();
    // As ShowInterstitial (also with isHack on), keeping `callback` for the close; true when shown.
    bool ShowInterstitial(CloseCallback callback);
    bool IsCanShowInterCheckAllCondition() const;
    void ShowInterstitialAdDelay();

    bool IsInterstitialReady() const;
    void LoadInterstitial();
    void LoadRewardedAd();

    void ShowBanner();
    void HideBanner();
    float GetBannerHeight() const;
    // Shows the banner 3 s from now on real time (a pending one is dropped first).
    void DelayShowBanner();

    // Settings (authored; the defaults are the build's).
    std::string bannerAdUnitId{ad_settings::kBannerAdUnitId};
    std::string InterstitialUnitId{ad_settings::kInterstitialUnitId};
    std::string RewardAdUnitId{ad_settings::kRewardAdUnitId};
    RewardCallback CallbackFunc;
    std::int32_t retryAttemptReward = 0;
    std::int32_t retryAttemptInter = 0;
    bool isBlockInter = false;
    bool isEarnedReward = false;
    bool isDelayInter = false;
    // Opens the network's mediation debugger once initialised.
    bool isTestMode = false;
    // Developer switch: the network is never started; a rewarded ad "pays" at once without showing.
    bool isHack = false;
    engine::Tween twDelayBanner;
    CloseCallback CallbackAfterCloseInter;
    std::int32_t countShowInter = 0;

    // For probes: a retry of that format is waiting; the gap timer runs.
    bool IsRetryPending(engine::AdFormat format) const;
    bool IsGapTimerRunning() const { return m_GapTimer.IsActive(); }

protected:
    void Start() override;

private:
    engine::IAdNetwork* Network() const;
    bool InterstitialsAllowed() const;
    // Threshold, block and a ready ad.
    bool InterConditionsHold() const;
    void OnInitialized();
    void SetupBanner();
    void SetupInterstitial();
    void SetupRewarded();
    void OnLoadFailed(engine::AdFormat format);
    void OnInterstitialHidden();
    void OnRewardReceived();
    void OnRewardedHidden();
    void PayReward(RewardCallback& callback);
    void OnRevenuePaid(const engine::AdInfo& info) const;
    // The gap timer: restarting drops a pending one; when it ends the block is lifted.
    void CountBlockTime();
    void AddWatchedAd() const;

    engine::Tween m_GapTimer;
    engine::Tween m_RetryInter;
    engine::Tween m_RetryReward;
    // A rewarded ad is on screen.
    bool m_RewardedShowing = false;
    // The callback of the rewarded ad that closed without its reward: paid if the reward still comes.
    RewardCallback m_LateRewardCallback;
};
