// The remote settings over HTTP from a server on 127.0.0.1: the three constants change, the loading
// screen is released once; with the server down the screen is still released, the defaults stay and
// the attempts are spaced out; a malformed or absurd document changes nothing it should not.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/Constant.h"
#include "core/Locator.h"
#include "engine/local_http_server.h"
#include "engine/platform_test_support.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "services/ISplashScreen.h"
#include "services/RemoteSettingsManager.h"
#include "services/ServiceOptions.h"

namespace {

using namespace std::chrono_literals;
using platform_test::LogCapture;

// Counts the releases of the loading screen, which must come to exactly one however the fetching
// goes.
class CountingSplash final : public ISplashScreen {
public:
    void StartLoad() override { ++loads; }
    int loads = 0;
};

// Resets the static constants before and after each test, because a fetched document changes them
// for the whole process.
class RemoteFixture : public ::testing::Test {
protected:
    RemoteFixture() { Constant::Reset(); }
    ~RemoteFixture() override { Constant::Reset(); }

    // The address and both services must be in place before the manager is added, as it needs them
    // once it runs. The frame at the end gives it its first update.
    void Start(const std::string& url) {
        options.remoteSettingsUrl = url;
        engine::GameObject& holder = rt.GetScene().CreateObject("Services");
        Locator::Bind<ServiceOptions>(options, holder);
        Locator::Bind<ISplashScreen>(splash, holder);
        manager = &holder.AddComponent<RemoteSettingsManager>();
        rt.Frame(1.0f / 60.0f);
    }

    // Runs frames on real time until `done` or the time is up.
    template <class Done>
    bool RunUntil(Done done, std::chrono::milliseconds limit = 5000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
            rt.Frame(1.0f / 60.0f);
        }
        return true;
    }

    // Declared before the runtime, so it captures the messages from its construction on and is
    // destroyed after it.
    LogCapture log;
    engine::Runtime rt{{}};
    ServiceOptions options;
    CountingSplash splash;
    RemoteSettingsManager* manager = nullptr;
};

TEST_F(RemoteFixture, TheServedDocumentSetsTheThreeConstantsAndReleasesTheSplashOnce) {
    // The level is served as the text "5" and still has to arrive as the number 5.
    net_test::LocalHttpServer server([](const net_test::Request&) {
        return net_test::Response{
            .body = R"({"gapTimeInter": 45, "InterShowAfterLevel": "5", "enableAskGDPRPopup": true})"};
    });
    Start(server.Url());
    ASSERT_TRUE(RunUntil([&] { return manager->IsApplied(); }));
    EXPECT_EQ(Constant::gapTimeInter, 45);
    EXPECT_EQ(Constant::RemoteConfig_InterShowAfterLevel, 5);
    EXPECT_TRUE(Constant::enableAskGDPRPopup);
    EXPECT_EQ(splash.loads, 1);
    EXPECT_TRUE(manager->isCallPopup);
    // A direct second call, to show that the release is guarded inside CallPopup and not merely
    // called once.
    manager->CallPopup();
    EXPECT_EQ(splash.loads, 1) << "CallPopup releases the splash once";
    EXPECT_EQ(log.Count(spdlog::level::info, "Fetching data..."), 1);
    EXPECT_EQ(log.Count(spdlog::level::info, "Fetch completed successfully!"), 1);
    EXPECT_EQ(log.Count(spdlog::level::info, "Remote data loaded and ready (last fetch time "), 1);
    // This message is expected at error level although the fetch succeeded.
    EXPECT_EQ(log.Count(spdlog::level::err, "play time to show inter: 45"), 1);
    EXPECT_EQ(server.Requests().size(), 1u) << "no fetch after a success";
}

TEST_F(RemoteFixture, WithTheServerDownTheSplashGoesOnAndALaterSuccessStillCounts) {
    int port = 0;
    {
        // Lets a server pick a free port and closes it again with the block. The address then
        // refuses connections, and the port is known for the server started later.
        net_test::LocalHttpServer reserved([](const net_test::Request&) { return net_test::Response{}; });
        port = reserved.Port();
    }
    Start("http://127.0.0.1:" + std::to_string(port) + "/settings.json");
    ASSERT_TRUE(RunUntil([&] { return manager->Attempts() >= 1; }));
    EXPECT_EQ(splash.loads, 1) << "released at the first failure";
    // A failed fetch leaves the constants at their defaults.
    EXPECT_EQ(Constant::gapTimeInter, Constant::kGapTimeInter);
    EXPECT_EQ(Constant::RemoteConfig_InterShowAfterLevel, Constant::kInterShowAfterLevel);
    EXPECT_FALSE(Constant::enableAskGDPRPopup);
    EXPECT_EQ(log.Count(spdlog::level::info, "Fetch encountered an error."), 1);
    EXPECT_EQ(log.Count(spdlog::level::info, "Fetch failed for unknown reason"), 1);

    // No busy loop: nothing more for the first pause (2 s), then the next attempt.
    const auto failedAt = std::chrono::steady_clock::now();
    // Takes the port that was given up above, so the manager's unchanged address now leads to a
    // working server.
    net_test::LocalHttpServer server(
        [](const net_test::Request&) { return net_test::Response{.body = R"({"gapTimeInter": 12})"}; }, port);
    // Another process could have taken the port in the meantime; the test stops here then.
    ASSERT_TRUE(server.Running());
    // 1.5 s is safely inside the 2 s pause. With 5 ms of sleep per frame it can cover 300 frames,
    // or 5 s of game time, so a pause counted in game time would end too early and fail here.
    EXPECT_FALSE(RunUntil([&] { return manager->Attempts() >= 2; }, 1500ms));
    ASSERT_TRUE(RunUntil([&] { return manager->IsApplied(); }, 5000ms));
    EXPECT_GE(std::chrono::steady_clock::now() - failedAt, 1500ms);
    EXPECT_EQ(Constant::gapTimeInter, 12);
    // The later success applies the settings but does not release the splash a second time.
    EXPECT_EQ(splash.loads, 1);
}

TEST_F(RemoteFixture, NoAddressFailsAtOnceAndIsNotRetried) {
    Start("");
    ASSERT_TRUE(RunUntil([&] { return manager->Attempts() >= 1; }));
    // An attempt that fails for want of an address releases the splash like any other failure.
    EXPECT_EQ(splash.loads, 1);
    EXPECT_EQ(log.Count(spdlog::level::info, "not configured"), 1);
    EXPECT_FALSE(RunUntil([&] { return manager->Attempts() >= 2; }, 300ms));
}

// A served body and what must hold afterwards: the two constants, and whether the fetch counts as
// applied.
struct BadDocument {
    const char* name;
    const char* body;
    std::int64_t gap;
    std::int64_t level;
    bool applied;
};

class BadDocuments : public RemoteFixture, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocuments, KeepTheDefaultsOrAreClamped) {
    const BadDocument& c = GetParam();
    net_test::LocalHttpServer server(
        [&c](const net_test::Request&) { return net_test::Response{.body = c.body}; });
    Start(server.Url());
    // Waits for the attempt and not for IsApplied, which stays false for some of the documents.
    ASSERT_TRUE(RunUntil([&] { return manager->Attempts() >= 1; }));
    EXPECT_EQ(manager->IsApplied(), c.applied);
    // Released once, whether or not the document was accepted.
    EXPECT_EQ(splash.loads, 1);
    EXPECT_EQ(Constant::gapTimeInter, c.gap);
    EXPECT_EQ(Constant::RemoteConfig_InterShowAfterLevel, c.level);
    EXPECT_FALSE(Constant::enableAskGDPRPopup);
}

// 30 and 1 are the defaults. Text that is no JSON object is not applied at all. In an object the
// values are judged one by one: 1e12 is cut to the maximum gap, -3 is raised to 0, and "yes",
// "soon" and [2] are ignored, so their constants keep the defaults while the document still counts
// as applied. The names become part of the test names, where GoogleTest allows only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Remote, BadDocuments,
    ::testing::Values(
        BadDocument{"NotJson", "gapTimeInter = 5", 30, 1, false},
        BadDocument{"NotAnObject", "[45, 5]", 30, 1, false},
        BadDocument{"Absurd",
                    R"({"gapTimeInter": 1e12, "InterShowAfterLevel": -3, "enableAskGDPRPopup": "yes"})",
                    RemoteSettingsManager::kMaxGapTimeInter, 0, true},
        BadDocument{"WrongTypes", R"({"gapTimeInter": "soon", "InterShowAfterLevel": [2]})", 30, 1, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
