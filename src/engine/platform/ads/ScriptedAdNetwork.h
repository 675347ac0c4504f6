#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/platform/ads/AdNetwork.h"

namespace engine {

// The ad network of tests and scenarios: nothing is drawn and nothing happens by itself; the script
// decides. Loads fill at once (reported at the next drain) while the fill is on; with it off, loaded ads
// expire and load requests wait until it comes back on. The next N loads or shows can be made to fail.
// A shown ad stays up until the script finishes it (a rewarded ad grants its reward, then closes) or
// closes it early (no reward). The reward can be made to arrive after the close, as some SDKs do.
class ScriptedAdNetwork final : public IAdNetwork {
public:
    static constexpr std::string_view kPlatformName = "Scripted";
    static constexpr std::string_view kNetworkName = "ScriptedNetwork";

    explicit ScriptedAdNetwork(MainThreadQueue& mainThread);

    // --- the script ---
    void SetFill(bool fill);
    bool Fill() const { return m_Fill; }
    void FailNextLoads(int count) { m_FailLoads = count; }
    void FailNextShows(int count) { m_FailShows = count; }
    void SetRewardAfterClose(bool after) { m_RewardAfterClose = after; }
    void SetRevenue(double revenue) { m_Revenue = revenue; }
    // False when no ad is showing.
    bool FinishShownAd();
    bool CloseShownAdEarly();
    bool ClickShownAd();

    // --- what the game did ---
    bool IsShowing() const { return m_Showing.has_value(); }
    std::optional<AdFormat> ShownFormat() const;
    int LoadRequests(AdFormat format) const { return Slot(format).loadRequests; }
    int Shows(AdFormat format) const { return Slot(format).shows; }
    const std::string& SdkKey() const { return m_SdkKey; }
    const std::string& UserId() const { return m_UserId; }
    int DebuggerOpened() const { return m_DebuggerOpened; }
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        bool visible = false;
        Color background = Color::Black();
        std::map<std::string, std::string, std::less<>> extras;
    };
    const Banner* FindBanner(const std::string& adUnitId) const;

    // --- the network ---
    bool IsInitialized() const override { return m_Initialized; }
    void LoadInterstitial(const std::string& adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(AdFormat::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId) override { Show(AdFormat::Interstitial, adUnitId); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return IsReady(AdFormat::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(AdFormat::Rewarded, adUnitId); }
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, std::string_view key, std::string_view value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    float GetAdaptiveBannerHeight(float width) const override;
    void ShowMediationDebugger() override { ++m_DebuggerOpened; }
    std::string_view PlatformName() const override { return kPlatformName; }

protected:
    void OnInitialize(std::string_view sdkKey, std::string_view userId) override;

private:
    struct Unit {
        std::string adUnitId;
        bool loaded = false;
        bool waiting = false;
        int loadRequests = 0;
        int shows = 0;
    };

    Unit& Slot(AdFormat format) { return format == AdFormat::Rewarded ? m_Rewarded : m_Interstitial; }
    const Unit& Slot(AdFormat format) const { return format == AdFormat::Rewarded ? m_Rewarded : m_Interstitial; }
    AdInfo InfoFor(AdFormat format, const std::string& adUnitId) const;
    void Load(AdFormat format, const std::string& adUnitId);
    void CompleteLoad(AdFormat format);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId);

    std::string m_SdkKey;
    std::string m_UserId;
    bool m_Initialized = false;
    bool m_Fill = true;
    int m_FailLoads = 0;
    int m_FailShows = 0;
    bool m_RewardAfterClose = false;
    double m_Revenue = 0.0;
    int m_DebuggerOpened = 0;
    Unit m_Interstitial;
    Unit m_Rewarded;
    std::optional<AdInfo> m_Showing;
    std::map<std::string, Banner, std::less<>> m_Banners;
};

}  // namespace engine
