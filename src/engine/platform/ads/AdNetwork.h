#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/math/Color.h"
#include "engine/platform/ads/AdTypes.h"

namespace engine {

class MainThreadQueue;

// What a format's listener hears. Any may be empty. Interstitials and rewarded ads use loaded to
// hidden, rewarded ads also rewardReceived; banners use loaded, loadFailed, clicked, expanded and
// collapsed; every format reports revenuePaid once per impression. Each keeps its capture inline, so
// calling one (a copy, see the network) allocates nothing.
struct AdCallbacks {
    InlineFunction<void(const AdInfo&)> loaded;
    InlineFunction<void(const std::string& adUnitId, const AdError&)> loadFailed;
    InlineFunction<void(const AdInfo&)> displayed;
    InlineFunction<void(const AdInfo&, const AdError&)> displayFailed;
    InlineFunction<void(const AdInfo&)> clicked;
    InlineFunction<void(const AdInfo&)> hidden;
    InlineFunction<void(const AdInfo&, const AdReward&)> rewardReceived;
    InlineFunction<void(const AdInfo&)> expanded;
    InlineFunction<void(const AdInfo&)> collapsed;
    InlineFunction<void(const AdInfo&)> revenuePaid;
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
// which are safe from any thread. A report is copied into a reused record of the network's own queue and
// the main-thread queue is handed a small item that delivers it: once the queue has grown to the most
// reports ever waiting, reporting allocates nothing.
class IAdNetwork {
public:
    explicit IAdNetwork(MainThreadQueue& mainThread);
    virtual ~IAdNetwork();
    IAdNetwork(const IAdNetwork&) = delete;
    IAdNetwork& operator=(const IAdNetwork&) = delete;

    // Starts the SDK; `initialized` runs on the main thread once it is ready (a second call only
    // replaces the callback and reports again once ready).
    void Initialize(std::string_view sdkKey, std::string_view userId, InlineFunction<void()> initialized);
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
    // One report waiting for the main thread.
    struct Delivery {
        enum class Kind {
            Initialized,
            Loaded,
            LoadFailed,
            Displayed,
            DisplayFailed,
            Clicked,
            Hidden,
            RewardReceived,
            Expanded,
            Collapsed,
            RevenuePaid
        };
        Kind kind = Kind::Initialized;
        AdFormat format = AdFormat::Interstitial;
        AdInfo info;
        std::string adUnitId;
        AdError error;
        AdReward reward;
    };
    // Shared with the queued items, which hold it weakly: reports still queued when the network goes
    // are dropped.
    struct Listeners {
        std::array<AdCallbacks, 3> formats;
        InlineFunction<void()> initialized;
        // Waiting reports, oldest at `head`, in a ring that only grows.
        std::mutex mutex;
        std::vector<Delivery> ring;
        std::size_t head = 0;
        std::size_t count = 0;
        // The report being delivered (its strings keep their capacity from one report to the next).
        Delivery current;

        Delivery& Push();
        void DeliverOldest();
    };

    // Queues a report: `fill` writes it into a reused record, then an item that delivers it is posted.
    template <class Fill>
    void Post(Delivery::Kind kind, AdFormat format, Fill fill);

    MainThreadQueue& m_MainThread;
    std::shared_ptr<Listeners> m_Listeners;
};

}  // namespace engine
