/*
 * Drives ScriptedAdNetwork through loads, shows, failures and closes, and checks which callbacks
 * arrive and in what order. The fixture registers callbacks for three formats that append a tagged
 * line to a shared journal. The network reports through a queue, so nothing is heard until that
 * queue is drained. Tests make requests, drain, and compare the journal with the expected lines;
 * draining between steps also empties it, which leaves the next comparison with new reports only.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/ads/ScriptedAdNetwork.h"

namespace engine {
namespace {

const std::string kInter = "0123456789abcdef";
const std::string kReward = "fedcba9876543210";

// The network with a journal of every callback, in the order the main thread heard them.
struct ScriptedFixture : ::testing::Test {
    // Declared before the network, which is built on it, so the network is destroyed first.
    MainThreadQueue queue;
    ScriptedAdNetwork network{queue};
    std::vector<std::string> heard;

    void SetUp() override {
        for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
            // Captured by value below, because the callbacks outlive this loop iteration.
            const std::string tag(AdFormatLabel(format));
            AdCallbacks c;
            c.loaded = [this, tag](const AdInfo&) { heard.push_back(tag + " loaded"); };
            c.loadFailed = [this, tag](const std::string&, const AdError&) { heard.push_back(tag + " load failed"); };
            c.displayed = [this, tag](const AdInfo&) { heard.push_back(tag + " displayed"); };
            c.displayFailed = [this, tag](const AdInfo&, const AdError&) { heard.push_back(tag + " display failed"); };
            c.clicked = [this, tag](const AdInfo&) { heard.push_back(tag + " clicked"); };
            c.hidden = [this, tag](const AdInfo&) { heard.push_back(tag + " hidden"); };
            c.rewardReceived = [this, tag](const AdInfo&, const AdReward&) { heard.push_back(tag + " reward"); };
            c.revenuePaid = [this, tag](const AdInfo& info) {
                // std::to_string writes six decimals and three characters keep the first of them,
                // so 0.012 is journalled as 0.0 and the expectations do not depend on the exact
                // amount.
                heard.push_back(tag + " revenue " + std::to_string(info.revenue).substr(0, 3));
            };
            network.SetCallbacks(format, std::move(c));
        }
        bool initialised = false;
        network.Initialize("key", "USER_ID", [&] { initialised = true; });
        EXPECT_FALSE(initialised) << "callbacks wait for the main thread's drain";
        queue.Drain();
        EXPECT_TRUE(initialised);
    }

    std::vector<std::string> Drain() {
        queue.Drain();
        // The exchange leaves the journal empty, so each call returns only what was reported since
        // the one before.
        return std::exchange(heard, {});
    }
};

using Heard = std::vector<std::string>;

// Sets the loaded callback alone and leaves the others at their defaults.
AdCallbacks OnLoaded(std::function<void()> loaded) {
    AdCallbacks callbacks;
    callbacks.loaded = [loaded = std::move(loaded)](const AdInfo&) { loaded(); };
    return callbacks;
}

TEST_F(ScriptedFixture, CallbacksArriveOnlyThroughTheMainThreadQueue) {
    network.LoadInterstitial(kInter);
    EXPECT_TRUE(heard.empty());
    // The ad is ready as soon as it is requested, although its report still waits in the queue.
    EXPECT_TRUE(network.IsInterstitialReady(kInter));
    EXPECT_FALSE(network.IsInterstitialReady(kReward)) << "another unit id is not loaded";
    EXPECT_EQ(Drain(), Heard{"INTER loaded"});
    EXPECT_EQ(network.SdkKey(), "key");
    EXPECT_EQ(network.UserId(), "USER_ID");
}

TEST_F(ScriptedFixture, WithoutFillLoadsWaitAndLoadedAdsExpire) {
    network.LoadRewardedAd(kReward);
    Drain();
    network.SetFill(false);
    // Losing fill also makes the ad loaded above unready; it does not affect later loads alone.
    EXPECT_FALSE(network.IsRewardedAdReady(kReward));
    network.LoadRewardedAd(kReward);
    network.LoadRewardedAd(kReward);
    EXPECT_EQ(Drain(), Heard{});
    // Counts requests, not fills: one with fill and two without make three.
    EXPECT_EQ(network.LoadRequests(AdFormat::Rewarded), 3);
    network.SetFill(true);
    // Fill coming back readies the ad at once, before the drain delivers the report.
    EXPECT_TRUE(network.IsRewardedAdReady(kReward));
    EXPECT_EQ(Drain(), Heard{"REWARDED loaded"}) << "the waiting requests fill once";
}

TEST_F(ScriptedFixture, TheNextLoadsFailAsScripted) {
    // The count is shared between formats: the interstitial uses the first failure and the
    // rewarded ad the second, so the third load succeeds.
    network.FailNextLoads(2);
    network.LoadInterstitial(kInter);
    network.LoadRewardedAd(kReward);
    network.LoadInterstitial(kInter);
    EXPECT_EQ(Drain(), (Heard{"INTER load failed", "REWARDED load failed", "INTER loaded"}));
}

TEST_F(ScriptedFixture, AFinishedRewardedAdGrantsThenCloses) {
    network.LoadRewardedAd(kReward);
    Drain();
    network.ShowRewardedAd(kReward);
    // State changes with the call itself, while the displayed report is still queued.
    EXPECT_TRUE(network.IsShowing());
    EXPECT_FALSE(network.IsRewardedAdReady(kReward)) << "a shown ad is used up";
    EXPECT_TRUE(network.ClickShownAd());
    // Revenue is reported with the display, ahead of the click, and the click leaves the ad open
    // to be finished.
    EXPECT_EQ(Drain(), (Heard{"REWARDED displayed", "REWARDED revenue 0.0", "REWARDED clicked"}));
    EXPECT_TRUE(network.FinishShownAd());
    EXPECT_EQ(Drain(), (Heard{"REWARDED reward", "REWARDED hidden"}));
    EXPECT_FALSE(network.FinishShownAd()) << "nothing is showing any more";
}

TEST_F(ScriptedFixture, ClosingEarlyOrALateRewardAreDistinctOrders) {
    struct Case {
        const char* name;
        bool rewardAfterClose;
        bool early;
        Heard expected;
    };
    // Closing early brings no reward. With the late reward switched on, hidden comes first and the
    // reward second, the reverse of the order in the test above. A finished interstitial reports
    // only its close.
    const Case cases[] = {
        {"closed early", false, true, {"REWARDED hidden"}},
        {"reward after the close", true, false, {"REWARDED hidden", "REWARDED reward"}},
        {"interstitial finished", false, false, {"INTER hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network.SetRewardAfterClose(c.rewardAfterClose);
        // The case name picks the format, so an interstitial case must keep that word at its
        // start.
        const bool inter = std::string(c.name).starts_with("interstitial");
        if (inter) {
            network.LoadInterstitial(kInter);
            Drain();
            network.ShowInterstitial(kInter);
        } else {
            network.LoadRewardedAd(kReward);
            Drain();
            network.ShowRewardedAd(kReward);
        }
        // Discards the display and revenue lines, so the comparison below sees only what the close
        // reports.
        Drain();
        c.early ? network.CloseShownAdEarly() : network.FinishShownAd();
        EXPECT_EQ(Drain(), c.expected);
    }
}

TEST_F(ScriptedFixture, ShowsThatCannotHappenReportDisplayFailed) {
    network.ShowInterstitial(kInter);
    EXPECT_EQ(Drain(), Heard{"INTER display failed"}) << "nothing loaded";

    network.LoadInterstitial(kInter);
    network.LoadRewardedAd(kReward);
    // Covers one show only: the interstitial's fails, and the rewarded ad's show further down goes
    // ahead.
    network.FailNextShows(1);
    Drain();
    network.ShowInterstitial(kInter);
    EXPECT_EQ(Drain(), Heard{"INTER display failed"});
    EXPECT_FALSE(network.IsInterstitialReady(kInter)) << "a failed show uses the ad up";

    network.ShowRewardedAd(kReward);
    // The rewarded ad is still open here, so this interstitial loads but its show is refused and
    // the shown format does not change.
    network.LoadInterstitial(kInter);
    Drain();
    network.ShowInterstitial(kInter);
    EXPECT_EQ(Drain(), Heard{"INTER display failed"}) << "one ad at a time";
    EXPECT_EQ(network.ShownFormat(), AdFormat::Rewarded);
}

TEST_F(ScriptedFixture, BannerKeepsItsSettingsAndReportsRevenueWhenShown) {
    network.CreateBanner(kInter, BannerPosition::BottomCenter);
    network.SetBannerExtraParameter(kInter, "adaptive_banner", "true");
    network.SetBannerBackgroundColor(kInter, Color{0, 0, 0, 1});
    network.ShowBanner(kInter);
    // The second show of a visible banner adds nothing: two calls give one load and one revenue
    // line.
    network.ShowBanner(kInter);
    EXPECT_EQ(Drain(), (Heard{"BANNER loaded", "BANNER revenue 0.0"}));
    const auto* banner = network.FindBanner(kInter);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->extras.at("adaptive_banner"), "true");
    // The pointer found above is read again after this call, so hiding must update the same banner
    // and not replace it.
    network.HideBanner(kInter);
    EXPECT_FALSE(banner->visible);
    EXPECT_FLOAT_EQ(network.GetAdaptiveBannerHeight(640.0f), 100.0f);
}

TEST_F(ScriptedFixture, ACallbackMayReplaceTheCallbacksAndQueuedOnesDieWithTheNetwork) {
    int replaced = 0;
    // The callback overwrites the very slot it is being called from, and the delivery must survive
    // that. The first load installs the replacement, the second one reaches it, so the count ends
    // at 1.
    network.SetCallbacks(AdFormat::Interstitial, OnLoaded([&] {
        network.SetCallbacks(AdFormat::Interstitial, OnLoaded([&] { ++replaced; }));
    }));
    network.LoadInterstitial(kInter);
    network.LoadInterstitial(kInter);
    queue.Drain();
    EXPECT_EQ(replaced, 1) << "the second delivery reached the replacement";

    int late = 0;
    {
        // This network is destroyed with its reports still queued, while the queue lives on. The
        // later drain must not run them, so the counter stays at 0.
        ScriptedAdNetwork shortLived(queue);
        shortLived.SetCallbacks(AdFormat::Rewarded, OnLoaded([&] { ++late; }));
        shortLived.Initialize("k", "u", {});
        shortLived.LoadRewardedAd(kReward);
    }
    queue.Drain();
    EXPECT_EQ(late, 0);
}

// Reports wait in a ring that grows when full and wraps around as it drains; batches of changing sizes
// move its oldest report around the ring, and every batch must still arrive in the order reported.
TEST_F(ScriptedFixture, ReportsArriveInOrderWhateverTheQueueHeldBefore) {
    // By the start of the later batches 3, 5, 9, 10 and 16 load reports have passed through, so
    // each begins at a different point.
    for (const int batch : {3, 2, 4, 1, 6, 5}) {
        Heard expected;
        for (int i = 0; i < batch; ++i) {
            // Alternating formats make two swapped neighbours show up in the comparison; identical
            // lines would hide them.
            const bool inter = i % 2 == 0;
            if (inter)
                network.LoadInterstitial(kInter);
            else
                network.LoadRewardedAd(kReward);
            expected.push_back(inter ? "INTER loaded" : "REWARDED loaded");
        }
        EXPECT_EQ(Drain(), expected) << "batch of " << batch;
    }
}

}  // namespace
}  // namespace engine
