#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/http/Backoff.h"
#include "engine/platform/http/SafeText.h"
#include "engine/platform/remote/RemoteDocumentFetcher.h"
#include "engine/platform/remote/RemoteValues.h"
#include "engine/platform_test_support.h"
#include "local_http_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Reason = RemoteFetchResult::Reason;

const std::string kDocument = R"({"gapTimeInter": 45, "InterShowAfterLevel": 3, "enableAskGDPRPopup": true})";

// A fetcher whose results the test collects by draining the main-thread queue, as frames would.
struct FetchFixture : ::testing::Test {
    struct Heard {
        RemoteFetchResult result;
        Clock::time_point at;
    };

    MainThreadQueue queue;
    std::vector<Heard> heard;

    RemoteFetchSettings Settings(std::string url, std::chrono::milliseconds first = 100ms,
                                 std::chrono::milliseconds cap = 400ms) {
        RemoteFetchSettings settings;
        settings.url = std::move(url);
        settings.limits.connectTimeout = 1000ms;
        settings.limits.totalTimeout = 3000ms;
        settings.firstRetry = first;
        settings.maxRetry = cap;
        return settings;
    }

    void Start(RemoteDocumentFetcher& fetcher) {
        fetcher.Start([this](const RemoteFetchResult& result) { heard.push_back({result, Clock::now()}); });
    }

    // Drains like a 200 Hz frame loop until `count` results arrived or `timeout` passed.
    bool DrainUntil(std::size_t count, Clock::duration timeout = 5s) {
        const auto end = Clock::now() + timeout;
        while (heard.size() < count && Clock::now() < end) {
            queue.Drain();
            std::this_thread::sleep_for(5ms);
        }
        return heard.size() >= count;
    }
};

TEST(Backoff, DoublesFromTheFirstDelayUpToTheCap) {
    const std::vector<int> expected = {2, 4, 8, 16, 32, 60, 60, 60};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(BackoffDelay(static_cast<int>(i) + 1, 2000ms, 60000ms),
                  std::chrono::milliseconds(expected[i] * 1000))
            << "after failure " << i + 1;
}

TEST_F(FetchFixture, AServedDocumentArrivesOnTheMainThreadOnce) {
    net_test::LocalHttpServer server([](const net_test::Request&) { return net_test::Response{200, kDocument}; });
    ASSERT_TRUE(server.Running());
    RemoteDocumentFetcher fetcher(queue, Settings(server.Url()));
    Start(fetcher);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(heard.empty()) << "nothing is delivered outside the main thread's drain";
    ASSERT_TRUE(DrainUntil(1));
    const RemoteFetchResult& result = heard[0].result;
    ASSERT_TRUE(result.Succeeded()) << result.message;
    EXPECT_EQ(result.document.at("gapTimeInter"), 45);
    EXPECT_EQ(result.document.at("enableAskGDPRPopup"), true);
    EXPECT_EQ(result.attempt, 1);
    DrainUntil(2, 300ms);
    EXPECT_EQ(heard.size(), 1u) << "no further fetch after a success";
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/settings.json");
    EXPECT_FALSE(fetcher.IsRunning());
}

TEST_F(FetchFixture, WithTheServerDownAttemptsAreSpacedOutAndCapped) {
    int port = 0;
    {
        net_test::LocalHttpServer server([](const net_test::Request&) { return net_test::Response{}; });
        port = server.Port();
    }  // stopped: the port now refuses connections
    RemoteDocumentFetcher fetcher(queue, Settings("http://127.0.0.1:" + std::to_string(port) + "/s.json"));
    const auto started = Clock::now();
    Start(fetcher);
    ASSERT_TRUE(DrainUntil(5));
    fetcher.Stop();
    EXPECT_LT(heard[0].at - started, 500ms) << "the first failure is reported at once";
    const std::vector<std::chrono::milliseconds> waits = {100ms, 200ms, 400ms, 400ms};
    for (std::size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        const RemoteFetchResult& failed = heard[i].result;
        EXPECT_FALSE(failed.Succeeded());
        EXPECT_EQ(failed.reason, Reason::Network);
        EXPECT_EQ(failed.attempt, static_cast<int>(i) + 1);
        EXPECT_EQ(failed.nextRetry, waits[i]);
        EXPECT_GE(heard[i + 1].at - heard[i].at, waits[i] - 10ms) << "retried too soon";
        EXPECT_LT(heard[i + 1].at - heard[i].at, waits[i] + 400ms);
    }
    EXPECT_NE(heard[0].result.message.find("http://127.0.0.1:" + std::to_string(port) + "/s.json"), std::string::npos)
        << heard[0].result.message;
}

TEST_F(FetchFixture, AFailureThenASuccessEndsTheAttempts) {
    std::atomic<int> calls{0};
    net_test::LocalHttpServer server([&](const net_test::Request&) {
        return ++calls <= 2 ? net_test::Response{503, "busy\n\x1b[31mforged log line"} : net_test::Response{200, kDocument};
    });
    RemoteDocumentFetcher fetcher(queue, Settings(server.Url(), 50ms, 100ms));
    Start(fetcher);
    ASSERT_TRUE(DrainUntil(3));
    EXPECT_EQ(heard[0].result.reason, Reason::HttpStatus);
    EXPECT_EQ(heard[0].result.message.find("forged"), std::string::npos) << "a body never reaches the message";
    EXPECT_NE(heard[0].result.message.find("503"), std::string::npos);
    EXPECT_FALSE(heard[1].result.Succeeded());
    EXPECT_TRUE(heard[2].result.Succeeded());
    DrainUntil(4, 300ms);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(FetchFixture, DocumentsThatAreNotJsonObjectsOrTooLargeFail) {
    struct Case {
        const char* name;
        net_test::Response response;
        Reason reason;
    };
    const std::string big = "{\"pad\": \"" + std::string(70 * 1024, 'x') + "\"}";
    const Case cases[] = {
        {"malformed", {200, "{\"gapTimeInter\": 45,"}, Reason::NotJson},
        {"not an object", {200, "[1, 2, 3]"}, Reason::NotJson},
        {"html", {200, "<html>offline</html>", "text/html"}, Reason::NotJson},
        {"too large, announced", {200, big}, Reason::TooLarge},
        {"too large, unannounced", {200, big, "application/json", false}, Reason::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net_test::LocalHttpServer server([&](const net_test::Request&) { return c.response; });
        RemoteDocumentFetcher fetcher(queue, Settings(server.Url(), 30ms, 30ms));
        heard.clear();
        Start(fetcher);
        ASSERT_TRUE(DrainUntil(2)) << "a failed document is fetched again";
        fetcher.Stop();
        EXPECT_FALSE(heard[0].result.Succeeded());
        EXPECT_EQ(heard[0].result.reason, c.reason) << heard[0].result.message;
        EXPECT_EQ(heard[0].result.message.find("offline"), std::string::npos);
    }
}

TEST_F(FetchFixture, NoAddressFailsAtOnceAndIsNotRetried) {
    RemoteDocumentFetcher fetcher(queue, Settings(""));
    Start(fetcher);
    EXPECT_TRUE(heard.empty());
    queue.Drain();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].result.reason, Reason::NotConfigured);
    EXPECT_EQ(heard[0].result.message, "not configured");
    EXPECT_FALSE(fetcher.IsRunning());
    DrainUntil(2, 200ms);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(FetchFixture, FileAddressesAreReadAndOtherSchemesRefused) {
    TempFolder folder("bladespin-remote");
    std::ofstream(folder.GetPath() / "defaults.json") << kDocument;
    {
        RemoteDocumentFetcher fetcher(queue, Settings("file://" + (folder.GetPath() / "defaults.json").string()));
        Start(fetcher);
        ASSERT_TRUE(DrainUntil(1));
        EXPECT_TRUE(heard[0].result.Succeeded()) << heard[0].result.message;
        EXPECT_EQ(heard[0].result.document.at("InterShowAfterLevel"), 3);
    }
    heard.clear();
    RemoteDocumentFetcher refused(queue, Settings("ftp://127.0.0.1/settings.json"));
    Start(refused);
    ASSERT_TRUE(DrainUntil(1));
    EXPECT_EQ(heard[0].result.reason, Reason::Refused);
}

TEST_F(FetchFixture, StopEndsAPendingRetryAtOnce) {
    RemoteDocumentFetcher fetcher(queue, Settings("http://127.0.0.1:9/none", 10s, 60s));
    Start(fetcher);
    ASSERT_TRUE(DrainUntil(1));
    const auto before = Clock::now();
    fetcher.Stop();
    EXPECT_LT(Clock::now() - before, 1s);
    EXPECT_FALSE(fetcher.IsRunning());
}

TEST(SafeText, OutsideTextCannotForgeALogLineOrLeakASecret) {
    EXPECT_EQ(EscapeForLog("ok \\ fine"), "ok \\\\ fine");
    EXPECT_EQ(EscapeForLog("a\nb\x1b[31m\xc3\xa9"), "a\\x0ab\\x1b[31m\\xc3\\xa9");
    EXPECT_EQ(EscapeForLog(std::string(10, 'x'), 4), "xxxx...");
    EXPECT_EQ(RedactedUrl("https://user:secret@example.com:8443/cfg.json?token=abc#top"),
              "https://example.com:8443/cfg.json");
    EXPECT_EQ(RedactedUrl("not a url"), "(not a valid address)");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RemoteValues, OutsideValuesKeepTheDefaultOrAreClamped) {
    struct Case {
        const char* document;
        std::int64_t expected;
        int warnings;
    };
    const Case cases[] = {
        {R"({"gap": 45})", 45, 0},
        {R"({"gap": 45.0})", 45, 0},
        {R"({"gap": "45"})", 45, 0},
        {R"({})", 30, 1},
        {R"({"gap": null})", 30, 1},
        {R"({"gap": "soon\n[error] forged"})", 30, 1},
        {R"({"gap": 4.5})", 30, 1},
        {R"({"gap": [45]})", 30, 1},
        {R"({"gap": -5})", 0, 1},
        {R"({"gap": 1000000000000})", 3600, 1},
        {R"({"gap": 1e300})", 3600, 1},
        {R"({"gap": "99999999999999999999999"})", 3600, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        platform_test::LogCapture log;
        EXPECT_EQ(ReadRemoteInteger(nlohmann::json::parse(c.document), "gap", 30, 0, 3600), c.expected);
        EXPECT_EQ(log.Count(spdlog::level::warn), c.warnings);
        EXPECT_EQ(log.Count(spdlog::level::warn, "forged\n"), 0);
    }
}

TEST(RemoteValues, BooleansAcceptTheirTwoSpellings) {
    const auto read = [](const char* document) {
        return ReadRemoteBool(nlohmann::json::parse(document), "flag", false);
    };
    EXPECT_TRUE(read(R"({"flag": true})"));
    EXPECT_TRUE(read(R"({"flag": "true"})"));
    EXPECT_FALSE(read(R"({"flag": "false"})"));
    EXPECT_FALSE(read(R"({"flag": 1})")) << "not a boolean: the default";
    EXPECT_TRUE(ReadRemoteBool(nlohmann::json::parse("{}"), "flag", true));
}

}  // namespace
}  // namespace engine
