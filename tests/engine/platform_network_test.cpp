/*
 * Exercises the reachability answers and the filter on web addresses. SystemReachability takes its
 * probe and its clock as callables, so the tests drive time and the system's answer through
 * captured locals. An override wins over the answer below it until nullopt clears it. Addresses go
 * to a RecordingUrlOpener, whose list shows what was let through, while a LogCapture counts the
 * refusals.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/FixedReachability.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemReachability.h"
#include "platform_test_support.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(Reachability, AnOverrideForcesTheAnswerUntilCleared) {
    FixedReachability fixed(true);
    bool systemAnswer = true;
    // The clock stands still and systemAnswer stays true, so a false inside the loop can come only
    // from the override.
    SystemReachability system([&] { return systemAnswer; },
                              [] { return std::chrono::steady_clock::time_point{}; });
    for (IReachability* reachability :
         {static_cast<IReachability*>(&fixed), static_cast<IReachability*>(&system)}) {
        EXPECT_TRUE(reachability->IsReachable());
        reachability->SetOverride(false);
        EXPECT_FALSE(reachability->IsReachable());
        EXPECT_EQ(reachability->GetOverride(), false);
        reachability->SetOverride(true);
        EXPECT_TRUE(reachability->IsReachable());
        reachability->SetOverride(std::nullopt);
        EXPECT_TRUE(reachability->IsReachable());
    }
    fixed.SetReachable(false);
    EXPECT_FALSE(fixed.IsReachable());
}

TEST(SystemReachability, AsksTheSystemAtMostOncePerSecond) {
    int probes = 0;
    bool answer = true;
    auto now = std::chrono::steady_clock::time_point{} + 100s;
    SystemReachability reachability([&] { return ++probes, answer; }, [&] { return now; });

    EXPECT_TRUE(reachability.IsReachable());
    answer = false;
    // 59 frames of 16 ms make 944 ms, still within the second that began with the first probe, so
    // the changed answer stays unseen.
    for (int frame = 0; frame < 59; ++frame) {
        now += 16ms;
        EXPECT_TRUE(reachability.IsReachable()) << "still the cached answer";
    }
    EXPECT_EQ(probes, 1);
    now += 100ms;  // 1.044 s after the first probe
    EXPECT_FALSE(reachability.IsReachable());
    EXPECT_EQ(probes, 2);
}

TEST(SystemReachability, TheOverrideDoesNotTouchTheSystem) {
    int probes = 0;
    SystemReachability reachability([&] { return ++probes, true; },
                                    [] { return std::chrono::steady_clock::now(); });
    // Set before the first question, so an answer that needed the system would show in the probe
    // count.
    reachability.SetOverride(false);
    EXPECT_FALSE(reachability.IsReachable());
    EXPECT_EQ(probes, 0);
}

TEST(UrlOpener, OnlyWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://store.example.com/app/bladespin", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/?id=1#top", true},
        {"https://user@example.com:8443/path", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=bladespin", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {" https://example.com", false},
        {"ftp://example.com", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        // A new opener and a new capture for each address keep the counts per case: one opening
        // and no error, or no opening and exactly one error.
        RecordingUrlOpener opener;
        const platform_test::LogCapture log;
        EXPECT_EQ(opener.OpenUrl(url), allowed) << url;
        EXPECT_EQ(opener.GetOpened().size(), allowed ? 1u : 0u) << url;
        EXPECT_EQ(log.Errors("Refused to open"), allowed ? 0 : 1) << url;
    }
}

}  // namespace
}  // namespace engine
