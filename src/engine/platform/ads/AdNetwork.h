#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/platform/ads/AdTypes.h"

namespace engine {

class MainThreadQueue;

// What a format's listener hears. Any may be empty. Interstitials and rewarded ads use loaded to
// hidden, rewarded ads also rewardReceived; banners use loaded, loadFailed, clicked, expanded and
// collapsed; every format reports revenuePaid once per impression.
struct AdCallbacks {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, const AdError&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&, const AdReward&)> rewardReceived;
    std::function<void(const AdInfo&)> expanded;
    std::function<void(const AdInfo&)> collapsed;
    std::function<void(const AdInfo&)> revenuePaid;
};

// The boundary to an ad network, shaped like a mediation SDK: initialise with an SDK key and a user
// id, then load, ask and show one interstitial and one rewarded unit, and keep a banner.
//
// Every callback (initialised included) reaches the main thread through the engine's main-thread queue,
// at the next drain, never from inside the call that caused it: a listener may call the network again
// from a callback. Callbacks still queued when the network is destroyed are dropped. The listener
// registered for a format when the callback is delivered is the one called, so setting the callbacks
// again replaces the old ones (a handler is never registered twice).
//
// Main thread only; implementations may do work on other threads and report through the Report* calls,
// which are safe from any thread.
class IAdNetwork {
public:
    explicit IAdNetwork(MainThreadQueue& mainThread);
    virtual ~IAdNetwork();
    IAdNetwork(const IAdNetwork&) = delete;
    IAdNetwork& operator=(const IAdNetwork&) = delete;

    // Starts the SDK; `initialized` runs on the main thread once it is ready (a second call only
    // replaces the callback and reports again once ready).
    void Initialize(std::string_view sdkKey, std::string_view userId, std::function<void()> initialized);
    virtual bool IsInitialized() const = 0;

    void SetCallbacks(AdFormat format, AdCallbacks callbacks);

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // A banner is created hidden and loads itself; show and hide only change its visibility. The
    // background colour fills the banner's strip behind the ad.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, std::string_view key,
                                         std::string_view value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // Height of an adaptive banner for a screen `width` wide, in the same units as the width.
    virtual float GetAdaptiveBannerHeight(float width) const = 0;

    // The mediation debugger of a real SDK; networks without one log that they have none.
    virtual void ShowMediationDebugger();

    // The mediation platform's name, for revenue reports ("ad_platform").
    virtual std::string_view PlatformName() const = 0;

protected:
    virtual void OnInitialize(std::string_view sdkKey, std::string_view userId) = 0;

    // Delivery: each posts the call of the format's current listener to the main thread.
    void ReportInitialized();
    void ReportLoaded(const AdInfo& info);
    void ReportLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error);
    void ReportDisplayed(const AdInfo& info);
    void ReportDisplayFailed(const AdInfo& info, const AdError& error);
    // The refusals every network makes before it shows `info`'s ad: another ad on screen, or none loaded.
    // True when it may be shown; otherwise the display failure is reported.
    bool MayShow(const AdInfo& info, bool anotherShowing, bool ready);
    void ReportClicked(const AdInfo& info);
    void ReportHidden(const AdInfo& info);
    void ReportRewardReceived(const AdInfo& info, const AdReward& reward);
    void ReportExpanded(const AdInfo& info);
    void ReportCollapsed(const AdInfo& info);
    void ReportRevenuePaid(const AdInfo& info);

    MainThreadQueue& MainThread() const { return m_MainThread; }

private:
    struct Listeners {
        std::array<AdCallbacks, 3> formats;
        std::function<void()> initialized;
    };

    // Posts `deliver` with the listeners, if they still exist when the queue drains.
    void Post(std::function<void(Listeners&)> deliver);

    MainThreadQueue& m_MainThread;
    std::shared_ptr<Listeners> m_Listeners;
};

}  // namespace engine
