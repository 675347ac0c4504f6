#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/ads/AdNetwork.h"
#include "engine/platform/ads/HouseAdView.h"

namespace engine {

class GameObject;
class Runtime;

// Which creatives the house network shows and how long. Creatives are prefab names; each is a root
// canvas with a HouseAdView and a full-screen blocker (see the folder's README).
struct HouseAdSettings {
    // Tried in turn, one per load; the same creative may serve both formats.
    std::vector<std::string> interstitialCreatives;
    std::vector<std::string> rewardedCreatives;
    std::string bannerCreative;
    // Real seconds from a load request to loaded (the creative is built at once and waits).
    float loadSeconds = 0.0f;
    float interstitialSkipSeconds = 3.0f;
    float rewardedSeconds = 5.0f;
    // Canvas order of a showing ad: above every screen of the game.
    int sortingOrder = 10000;
};

// The desktop's ad network: the game's own promotions, drawn by the engine over everything. A load
// builds the next creative of its format (asleep) from the assets and fails when the prefab or one of
// its sprites cannot be loaded, so a missing creative exercises the caller's retry path. A show wakes
// it on the top canvas; the creative's view runs the countdown and reports the reward, clicks and the
// close. Every impression reports a revenue of 0.0 from the network "House".
class HouseAdNetwork final : public IAdNetwork, private IHouseAdViewListener {
public:
    static constexpr std::string_view kPlatformName = "House";
    static constexpr std::string_view kNetworkName = "House";

    HouseAdNetwork(Runtime& runtime, HouseAdSettings settings);
    ~HouseAdNetwork() override;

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
    void SetBannerExtraParameter(const std::string& adUnitId, std::string_view key,
                                 std::string_view value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    float GetAdaptiveBannerHeight(float width) const override;
    std::string_view PlatformName() const override { return kPlatformName; }

    // The ad on screen, or null: its view tells the phase and the countdown; scripts close it through it.
    HouseAdView* ShowingView() const;
    bool IsShowing() const { return ShowingView() != nullptr; }
    bool IsBannerVisible(const std::string& adUnitId) const;

protected:
    void OnInitialize(std::string_view sdkKey, std::string_view userId) override;

private:
    struct Slot {
        std::string adUnitId;
        std::string creative;
        ObjectRef<GameObject> loaded;
        // Built, waiting out the load time.
        ObjectRef<GameObject> waiting;
        std::size_t next = 0;
        // What its reports say, refreshed in place (its strings keep their capacity).
        AdInfo info;
    };
    struct Banner {
        ObjectRef<GameObject> object;
        std::map<std::string, std::string, std::less<>> extras;
    };

    Slot& SlotOf(AdFormat format) { return format == AdFormat::Rewarded ? m_Rewarded : m_Interstitial; }
    const Slot& SlotOf(AdFormat format) const {
        return format == AdFormat::Rewarded ? m_Rewarded : m_Interstitial;
    }
    const std::vector<std::string>& CreativesOf(AdFormat format) const;
    // Seconds an ad of the format counts down before it can be closed (or pays).
    float ShowSeconds(AdFormat format) const;
    // The slot's report of its current unit and creative.
    const AdInfo& InfoOf(AdFormat format);
    static AdInfo InfoFor(AdFormat format, const std::string& adUnitId, const std::string& creative);
    void Load(AdFormat format, const std::string& adUnitId);
    void FinishLoad(AdFormat format);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId);
    // The creative built asleep, or null with the reason.
    GameObject* Build(const std::string& creative, bool needsView, std::string& why);

    void OnHouseAdRewardEarned() override;
    void OnHouseAdClicked() override;
    void OnHouseAdClosed() override;

    Runtime& m_Runtime;
    HouseAdSettings m_Settings;
    bool m_Initialized = false;
    Slot m_Interstitial;
    Slot m_Rewarded;
    ObjectRef<GameObject> m_Showing;
    AdInfo m_ShowingInfo;
    std::map<std::string, Banner, std::less<>> m_Banners;
    // Delayed loads hold it weakly, so they do nothing once the network is gone.
    std::shared_ptr<HouseAdNetwork*> m_Self = std::make_shared<HouseAdNetwork*>(this);
};

}  // namespace engine
