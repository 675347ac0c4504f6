// The ad manager on the scripted network: the interstitial threshold and block, a rewarded ad that
// extends a block but never starts one, a show with nothing loaded, the developer switch, the banner
// set-up, the interstitial switch of the desktop, and the revenue report written to the sink in order.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Constant.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ads/ScriptedAdNetwork.h"
#include "engine/platform/analytics/AnalyticsSink.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/ServiceOptions.h"

namespace {

using engine::AdFormat;

// Runs an AdMediationManager against the scripted network. The constructor binds the network, the
// options and the profile before any test calls Boot, so the manager finds them when it starts.
// Tests set levels, options and fill first and boot afterwards where the start depends on them.
class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        // Constants and analytics counts are static and outlive a test, so they are reset here and
        // again in the destructor.
        Constant::Reset();
        AnalyticsManager::Reset();
        Locator::Bind<engine::IAdNetwork>(network, holder());
        Locator::Bind<ServiceOptions>(options, holder());
        profile = &rt.GetScene().CreateObject("PlayerData").AddComponent<PlayerData>();
        Locator::Bind<PlayerData>(*profile, *profile);
    }
    ~AdsFixture() override {
        Constant::Reset();
        AnalyticsManager::Reset();
    }

    // Created on first use, which is already in the constructor; m_Holder has its null initialiser
    // by then.
    engine::GameObject& holder() {
        if (!m_Holder) m_Holder = &rt.GetScene().CreateObject("Services");
        return *m_Holder;
    }
    // The object is inactive while the component is added, so isHack is set before activation
    // starts the manager. The three frames let initialisation and the first loads finish.
    AdMediationManager& Boot(bool hack = false) {
        engine::GameObject& object = rt.GetScene().CreateObject("Ads");
        object.SetActive(false);
        ads = &object.AddComponent<AdMediationManager>();
        ads->isHack = hack;
        object.SetActive(true);
        Frames(3);
        return *ads;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame. Without it a product such as 2.9 * 60 could fall
    // just below 174 and lose a frame in the cast.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Shows an interstitial the way the game does after a win, and closes it.
    bool WinAndWatch() {
        // The counter tells whether an ad was really shown. If it has not moved, the method
        // returns before FinishShownAd, as there is no ad to close. The last frame lets the
        // manager handle the closing.
        const int before = ads->countShowInter;
        ads->ShowInterstitial();
        Frames(1);
        if (ads->countShowInter == before) return false;
        network.FinishShownAd();
        Frames(1);
        return true;
    }

    // The network is built from the runtime's main thread, so rt has to be declared before it and
    // is destroyed after it.
    engine::Runtime rt{{}};
    engine::ScriptedAdNetwork network{rt.MainThread()};
    ServiceOptions options;
    PlayerData* profile = nullptr;
    AdMediationManager* ads = nullptr;

private:
    engine::GameObject* m_Holder = nullptr;
};

TEST_F(AdsFixture, InitialisesTheNetworkAndLoadsBothFormatsAndTheBanner) {
    Boot();
    EXPECT_EQ(network.SdkKey(), ad_settings::kSdkKey);
    EXPECT_EQ(network.UserId(), "USER_ID");
    EXPECT_TRUE(ads->IsInitialize());
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsRewardReady());
    const auto* banner = network.FindBanner(ads->bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, engine::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->extras.at("adaptive_banner"), "true");
    EXPECT_FALSE(banner->visible);
    // The banner appears 3 s after this call: still hidden at 2.9 s, visible at 3.1 s.
    ads->DelayShowBanner();
    Seconds(2.9);
    EXPECT_FALSE(network.FindBanner(ads->bannerAdUnitId)->visible);
    Seconds(0.2);
    EXPECT_TRUE(network.FindBanner(ads->bannerAdUnitId)->visible);
    EXPECT_EQ(network.DebuggerOpened(), 0);
}

TEST_F(AdsFixture, TheLevelThresholdHoldsInterstitialsBack) {
    // The threshold is inclusive: level 4 is held back, level 5 passes.
    Constant::RemoteConfig_InterShowAfterLevel = 5;
    profile->SetCurrentLevel(4);
    Boot();
    EXPECT_FALSE(ads->IsCanShowInterCheckAllCondition());
    EXPECT_FALSE(WinAndWatch());
    profile->SetCurrentLevel(5);
    EXPECT_TRUE(ads->IsCanShowInterCheckAllCondition());
    EXPECT_TRUE(WinAndWatch());
    EXPECT_EQ(AnalyticsManager::EventCount("Show_inter"), 1u);
    // The refused attempt at level 4 left no trace in the profile's count.
    EXPECT_EQ(profile->NumberWatchAds(), 1);
}

TEST_F(AdsFixture, TheGapBlocksTheNextInterstitialOnRealTime) {
    profile->SetCurrentLevel(1);
    Boot();
    ASSERT_TRUE(WinAndWatch());
    Seconds(10);
    EXPECT_FALSE(WinAndWatch()) << "10 s after the first";
    // The default gap is 30 s, and 10 s plus 20.1 s passes it. At scale 0.3 the second wait is
    // only about 6 s of game time, so a block counted in game time would still hold. The refused
    // attempt in between must not restart the gap.
    rt.GetTime().SetTimeScale(0.3f);  // the gap does not slow down with the game
    Seconds(20.1);
    EXPECT_FALSE(ads->isBlockInter);
    EXPECT_TRUE(WinAndWatch());
    EXPECT_EQ(ads->countShowInter, 2);
}

TEST_F(AdsFixture, ARewardedAdExtendsABlockButNeverStartsOne) {
    profile->SetCurrentLevel(1);
    Boot();
    int paid = 0;
    // Adding the bool counts only the callbacks that report an earned reward.
    ads->ShowRewardAd([&](bool earned) { paid += earned; });
    network.FinishShownAd();
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ads->isBlockInter) << "no block without an interstitial";
    EXPECT_TRUE(WinAndWatch());
    // With the interstitial at 0 s the block would end at 30 s. The rewarded ad at 20 s moves the
    // end to about 50 s, so it still holds at 35 s and is gone at 50.2 s.
    Seconds(20);
    ads->ShowRewardAd([&](bool earned) { paid += earned; });
    Frames(1);
    network.FinishShownAd();
    Frames(1);
    Seconds(15);
    EXPECT_TRUE(ads->isBlockInter) << "35 s after the interstitial, 15 s after the rewarded ad";
    Seconds(15.2);
    EXPECT_FALSE(ads->isBlockInter);
    EXPECT_EQ(paid, 2);
    // One interstitial and two rewarded ads.
    EXPECT_EQ(profile->NumberWatchAds(), 3);
}

TEST_F(AdsFixture, ARewardedShowWithNothingLoadedOnlyAsksForALoad) {
    // Set before Boot, so that the loads made at start-up find no ad either.
    network.SetFill(false);
    Boot();
    const int loads = network.LoadRequests(AdFormat::Rewarded);
    int paid = 0;
    // This callback counts any call, whatever its argument, so zero below means that it was not
    // called even with false.
    ads->ShowRewardAd([&](bool) { ++paid; });
    Frames(2);
    // Measured against the count after Boot, so the requests of the start-up do not matter.
    EXPECT_EQ(network.LoadRequests(AdFormat::Rewarded), loads + 1);
    EXPECT_FALSE(network.IsShowing());
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsFixture, TheDeveloperSwitchPaysAtOnceAndNeverStartsTheNetwork) {
    Boot(/*hack=*/true);
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_FALSE(ads->IsRewardReady());
    int paid = 0;
    ads->ShowRewardAd([&](bool earned) { paid += earned; });
    // No frame has run since the call, so the reward is paid inside ShowRewardAd.
    EXPECT_EQ(paid, 1);
    ads->ShowInterstitial();
    EXPECT_EQ(ads->countShowInter, 0);
}

TEST_F(AdsFixture, InterstitialsSwitchedOffStayOffAndRewardedAdsStay) {
    options.interstitialsOff = true;
    // Level 3 is past the default threshold of 1, which leaves the switch as the reason for the
    // refusals.
    profile->SetCurrentLevel(3);
    Boot();
    EXPECT_FALSE(WinAndWatch());
    EXPECT_FALSE(ads->ShowInterstitial([] {}));
    EXPECT_FALSE(ads->IsCanShowInterCheckAllCondition());
    EXPECT_TRUE(ads->IsRewardReady());
}

TEST_F(AdsFixture, TheCloseCallbackIsKeptAndTheDelayedShowCountsNothing) {
    profile->SetCurrentLevel(1);
    Boot();
    int closed = 0;
    EXPECT_TRUE(ads->ShowInterstitial([&] { ++closed; }));
    Frames(1);
    network.FinishShownAd();
    Frames(1);
    EXPECT_EQ(closed, 1);
    // Longer than the 30 s gap, so the block from the first interstitial is over before the
    // delayed one.
    Seconds(30.1);
    ads->ShowInterstitialAdDelay();
    Frames(1);
    // The flag marks the delayed ad only while it is on screen. It clears on closing, and this
    // showing is left out of both the counter and the Show_inter event.
    EXPECT_TRUE(ads->isDelayInter);
    EXPECT_TRUE(ads->isBlockInter);
    network.FinishShownAd();
    Frames(1);
    EXPECT_FALSE(ads->isDelayInter);
    EXPECT_EQ(closed, 2) << "the stored callback is not cleared";
    EXPECT_EQ(ads->countShowInter, 1);
    EXPECT_EQ(AnalyticsManager::EventCount("Show_inter"), 1u);
}

TEST_F(AdsFixture, EveryImpressionIsReportedAsAdMaxThenAdImpressionWithSixParameters) {
    engine::TempFolder folder("ads-revenue");
    engine::AnalyticsSettings settings;
    settings.folder = folder.GetPath();
    engine::AnalyticsSink sink(settings);
    // Bound before Boot, so that the sink is in place for the first impression.
    Locator::Bind<engine::AnalyticsSink>(sink, holder());
    network.SetRevenue(0.25);
    profile->SetCurrentLevel(1);
    Boot();
    ASSERT_TRUE(WinAndWatch());
    // The events must be in the file before it is read.
    sink.Flush();
    std::ifstream in(sink.FilePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> revenue;
    for (const auto& line : lines)
        if (line.find("\"ad_max\"") != std::string::npos ||
            line.find("\"ad_impression\"") != std::string::npos)
            revenue.push_back(line);
    // Stops the test unless there are exactly two lines, since both are indexed below.
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_NE(revenue[0].find("\"event\":\"ad_max\""), std::string::npos);
    EXPECT_NE(revenue[1].find("\"event\":\"ad_impression\""), std::string::npos);
    for (const auto& line : revenue) {
        const auto params = line.substr(line.find("\"params\""));
        // The search for a key starts where the previous one was found and never goes back, so a
        // parameter that came too early is not found and the order is checked along with the
        // presence.
        std::size_t at = 0;
        for (const char* key : {"\"ad_platform\":\"Scripted\"", "\"ad_source\":\"ScriptedNetwork\"",
                                "\"ad_unit_name\":\"8c2d5e7f90a1b3c4\"", "\"ad_format\":\"INTER\"",
                                "\"value\":0.25", "\"currency\":\"USD\""}) {
            const auto found = params.find(key, at);
            ASSERT_NE(found, std::string::npos) << key << " in order in " << line;
            at = found;
        }
    }
    // The sink is a local and is destroyed before the fixture and its holder, so the binding must
    // not outlast it.
    Locator::Unbind<engine::AnalyticsSink>(sink);
}

}  // namespace
