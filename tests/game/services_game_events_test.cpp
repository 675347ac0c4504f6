// The event hub: reachability edges once each (the first frame's state included), the one-shot
// rewarded event, its own interstitial block, the delayed next level, the analytics constraints and the
// numbered event names.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "core/Constant.h"
#include "core/Locator.h"
#include "core/TweenHandler.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "services/AnalyticsManager.h"
#include "services/GameEvents.h"
#include "services/INextLevel.h"

namespace {

// Stands in for the level and counts how often the hub asks for the next one.
class CountingNextLevel final : public INextLevel {
public:
    void OnNextLevel() override { ++calls; }
    int calls = 0;
};

// Creates the hub with counting listeners in place before the first frame, so the events of that
// frame are counted too.
class HubFixture : public ::testing::Test {
protected:
    HubFixture() {
        Constant::Reset();
        // Tweens are held statically, so one left pending by a test could otherwise fire in the
        // next.
        TweenHandler::Reset();
        // Fixes the answer before the hub exists, so the first frame does not depend on the
        // network of the machine.
        rt.Platform().reachability->SetOverride(true);
        hub = &rt.GetScene().CreateObject("GameEvents").AddComponent<GameEvents>();
        hub->event_on_start_online.Add([this] { ++online; });
        hub->event_on_start_offline.Add([this] { ++offline; });
        hub->event_open_app.Add([this] { ++opened; });
    }
    ~HubFixture() override { TweenHandler::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60.0f);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    engine::Runtime rt{{}};
    GameEvents* hub = nullptr;
    int online = 0;
    int offline = 0;
    int opened = 0;
};

TEST_F(HubFixture, EachReachabilityEdgeIsReportedOnce) {
    EXPECT_EQ(GameEvents::instance.Get(), hub);
    // Several frames in the same state show that the event belongs to the change and is not raised
    // again while the state lasts.
    Frames(3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(online, 1) << "reachable at the first frame";
    EXPECT_EQ(offline, 0);
    rt.Platform().reachability->SetOverride(false);
    Frames(3);
    EXPECT_EQ(offline, 1);
    rt.Platform().reachability->SetOverride(true);
    Frames(3);
    // The return counts as a new edge: one from the start, one from here.
    EXPECT_EQ(online, 2);
    EXPECT_EQ(offline, 1);
}

TEST_F(HubFixture, TheRewardedEventIsOneShotAndStartsTheHubsOwnBlock) {
    int rewarded = 0;
    int shown = 0;
    hub->event_ads_rewarded.Add([&] { ++rewarded; });
    // The value returned here is what showInterAd passes on to its caller.
    hub->event_ads_show_inter.Add([&] {
        ++shown;
        return true;
    });
    EXPECT_FALSE(hub->showRewardAd()) << "no handler answers false";
    // Showing does not block by itself; the block begins with the rewarded event below.
    EXPECT_TRUE(hub->showInterAd());
    hub->onAdsRewarded();
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(hub->isBlockInter);
    EXPECT_FALSE(hub->showInterAd()) << "blocked";
    hub->onAdsRewarded();
    EXPECT_EQ(rewarded, 1) << "every handler went with the first raise";
    // The hub's block lasts gapTimeInter seconds; the extra 0.1 s keeps the check clear of the
    // limit.
    Seconds(static_cast<double>(Constant::gapTimeInter) + 0.1);
    EXPECT_FALSE(hub->isBlockInter);
    EXPECT_TRUE(hub->showInterAd());
    // The blocked call did not reach the handler, so three calls give two showings.
    EXPECT_EQ(shown, 2);
    // Closing an interstitial blocks again, and keeps doing so (that handler is not one-shot).
    hub->onCloseInterAd();
    EXPECT_TRUE(hub->isBlockInter);
    EXPECT_TRUE(hub->isTwoObjectCompetitorCheck(nullptr, nullptr));
}

// The second call at 1.5 s replaces the first, which would have fired at 2 s. At 3.4 s nothing has
// run, at 3.6 s the call due at 3.5 s has, and three more seconds bring no other.
TEST_F(HubFixture, TheDelayedNextLevelRunsOnce2sAfterTheLastCall) {
    CountingNextLevel level;
    engine::GameObject& owner = rt.GetScene().CreateObject("Level");
    Locator::Bind<INextLevel>(level, owner);
    hub->OnNextLevelDelay();
    Seconds(1.5);
    hub->OnNextLevelDelay();
    Seconds(1.9);
    EXPECT_EQ(level.calls, 0);
    Seconds(0.2);
    EXPECT_EQ(level.calls, 1);
    Seconds(3);
    EXPECT_EQ(level.calls, 1);
}

TEST(AnalyticsConstraintTest, EachConstraintKeyLogsOnce) {
    AnalyticsManager::Reset();
    AnalyticsManager::LogEventConstraint("first_win", "win_1");
    // The last argument is the constraint key, and both overloads share one set of keys. "win_1"
    // is used up already, so this call logs nothing although it carries a parameter.
    AnalyticsManager::LogEventConstraint("first_win", "mode", "NORMAL_MODE", "win_1");
    EXPECT_EQ(AnalyticsManager::EventCount("first_win"), 1u);
    AnalyticsManager::LogEventConstraint("first_win", "mode", "NORMAL_MODE", "win_2");
    EXPECT_EQ(AnalyticsManager::EventCount("first_win"), 2u);
    // The set holds one entry per key, win_1 and win_2, not one per call.
    EXPECT_EQ(AnalyticsManager::Constraints.size(), 2u);
    AnalyticsManager::Reset();
    EXPECT_TRUE(AnalyticsManager::Constraints.empty());
}

// Numbered event names are written in place; the number is whole whatever its size or sign.
TEST(AnalyticsNumberedEventTest, TheNameIsThePrefixAndTheNumber) {
    struct Case {
        std::string_view prefix;
        std::int64_t number;
        std::string_view name;
    };
    // The last number is the largest 64-bit value. A detour through int or double would change its
    // digits, and -3002 shows that the sign is kept.
    const Case cases[] = {
        {AnalyticsManager::m_level_start, 12, "level_start_12"},
        {AnalyticsManager::m_level_tutorial, 0, "level_tutorial_0"},
        {AnalyticsManager::weapon_choice_ID, -3002, "weaponchoice_id_-3002"},
        {AnalyticsManager::level_unlock_claim, 9223372036854775807, "level_unlock_claim_9223372036854775807"},
    };
    for (const Case& c : cases) {
        // The counts start from zero for each case, so exactly one event is expected.
        AnalyticsManager::Reset();
        AnalyticsManager::LogNumberedEvent(c.prefix, c.number);
        EXPECT_EQ(AnalyticsManager::EventCount(c.name), 1u) << c.name;
    }
    AnalyticsManager::Reset();
}

}  // namespace
