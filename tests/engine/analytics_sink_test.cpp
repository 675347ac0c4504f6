/*
 * Checks AnalyticsSink by what it leaves behind: JSON lines in a log, a rotated older log, an
 * outbox of undelivered events, and posts to a local HTTP server. Events go into a ring and a
 * writer moves them to the files, so Flush has to come before a file is read. Several tests close
 * the sink in an inner scope first, to check what remains on disk after it is gone. The sequence
 * number in each line, or a counter passed as a parameter, reveals lost, repeated or reordered
 * events.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/TempFolder.h"
#include "engine/platform/analytics/AnalyticsSink.h"
#include "local_http_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// A malformed or half-written line makes the parser throw and so fails the test; a file that
// cannot be opened gives an empty list.
std::vector<Json> ReadLines(const std::filesystem::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

struct SinkFixture : ::testing::Test {
    // Outlives the sinks, which are locals of the test bodies.
    TempFolder folder{"bladespin-analytics"};

    AnalyticsSettings Settings() {
        AnalyticsSettings settings;
        settings.folder = folder.GetPath();
        settings.pollInterval = 10ms;
        return settings;
    }
    std::filesystem::path File(std::string_view name) const { return folder.GetPath() / name; }
};

TEST_F(SinkFixture, EventsBecomeJsonLinesWithTheirContextInOrder) {
    AnalyticsSink sink(Settings());
    sink.SetContext(3, "NORMAL_MODE");
    sink.Log("level_start_3");
    sink.Log("ad_impression", {AnalyticsParam::Text("ad_platform", "House"), AnalyticsParam::Text("ad_source", "Hou\"se\n"),
                               AnalyticsParam::Number("value", 0.25), AnalyticsParam::Integer("count", 7)});
    // Changed before anything is flushed: the events logged earlier must still show level 3, so
    // the context belongs to the moment of Log, not of writing.
    sink.SetContext(4, "GHOST_MODE");
    sink.Log("level_end");
    sink.Flush();

    const auto lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start_3");
    EXPECT_EQ(lines[0]["params"], Json::object());
    EXPECT_EQ(lines[0]["level"], 3);
    EXPECT_EQ(lines[0]["mode"], "NORMAL_MODE");
    EXPECT_EQ(lines[0]["session"], sink.SessionId());
    EXPECT_EQ(sink.SessionId().size(), 32u);
    // The time itself varies, so only its length is compared: 24 characters, milliseconds and the
    // closing Z included.
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2026-12-25T00:00:00.000Z").size());
    EXPECT_EQ(lines[1]["params"]["ad_source"], "Hou\"se\n") << "escaped on the way in, intact on the way out";
    EXPECT_EQ(lines[1]["params"]["value"], 0.25);
    EXPECT_EQ(lines[1]["params"]["count"], 7);
    EXPECT_EQ(lines[1]["params"].begin().key(), "ad_platform") << "parameters keep their order";
    EXPECT_EQ(lines[2]["level"], 4);
    EXPECT_EQ(lines[2]["mode"], "GHOST_MODE");
    // Numbering starts at 1 and follows the order of the Log calls.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1);
}

TEST_F(SinkFixture, OverlongTextsAreCutAndMarked) {
    AnalyticsSink sink(Settings());
    const std::string longName(200, 'n');
    sink.Log(longName, {AnalyticsParam::Text("k", std::string(300, 'v')), AnalyticsParam::Text("bad", "\xff\xfe")});
    sink.Flush();
    const auto lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"].get<std::string>().size(), AnalyticsRecord::kNameBytes);
    EXPECT_EQ(lines[0]["truncated"], true);
    // Each of the two bad bytes becomes its own replacement character of three bytes, six in all.
    EXPECT_EQ(lines[0]["params"]["bad"], "\xef\xbf\xbd\xef\xbf\xbd") << "bytes that are not UTF-8 are replaced";
}

TEST_F(SinkFixture, TheLogRotatesAtItsLimitKeepingTwoFiles) {
    AnalyticsSettings settings = Settings();
    // Every line carries a session of 32 characters and a time of 24, so 300 events need well over
    // 16,000 bytes and overrun two files of this size.
    settings.rotateBytes = 4096;
    std::uint64_t logged = 0;
    {
        AnalyticsSink sink(settings);
        for (int round = 0; round < 10; ++round) {
            for (int i = 0; i < 30; ++i, ++logged) sink.Log("reward_click", {AnalyticsParam::Integer("i", i)});
            // Flushing after every 30 events lets the writer catch up, so that no drop leaves a
            // gap in the sequence checked below.
            sink.Flush();
        }
        EXPECT_EQ(sink.Dropped(), 0u);
    }
    EXPECT_LE(std::filesystem::file_size(File(AnalyticsSink::kFileName)), 4096u);
    EXPECT_LE(std::filesystem::file_size(File(AnalyticsSink::kPreviousFileName)), 4096u);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.GetPath())) ++files;
    // Counts the whole folder, so a third log left behind by an earlier rotation would fail here.
    EXPECT_EQ(files, 2u);
    // The two files hold the newest events, in order, with nothing missing between them.
    auto lines = ReadLines(File(AnalyticsSink::kPreviousFileName));
    const auto current = ReadLines(File(AnalyticsSink::kFileName));
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_FALSE(lines.empty());
    // The previous file is read first and the current one appended, so the numbers must also run
    // on across the boundary between them.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], lines[i - 1]["seq"].get<int>() + 1);
    // The last number equals the 300 events logged: rotation gives up the oldest, not the newest.
    EXPECT_EQ(lines.back()["seq"], logged);
}

TEST_F(SinkFixture, AFullRingDropsInsteadOfBlocking) {
    AnalyticsSettings settings = Settings();
    settings.ringCapacity = 8;
    settings.pollInterval = 10s;  // the writer sleeps until woken
    AnalyticsSink sink(settings);
    int accepted = 0;
    for (int i = 0; i < 200; ++i) accepted += sink.Log("inter_show") ? 1 : 0;
    // The ring's eight places are the least that must be accepted; more get in if the writer
    // empties it while the loop runs.
    EXPECT_GE(accepted, 8);
    EXPECT_EQ(sink.Dropped(), static_cast<std::uint64_t>(200 - accepted));
    sink.Flush();
    // What Log accepted must reach the file, so refused events are the only ones lost.
    EXPECT_EQ(ReadLines(sink.FilePath()).size(), static_cast<std::size_t>(accepted));
}

TEST_F(SinkFixture, AnObserverHearsEveryName) {
    AnalyticsSink sink(Settings());
    std::vector<std::string> names;
    sink.SetObserver([&](std::string_view name) { names.emplace_back(name); });
    sink.Log("weaponbuy");
    sink.Log("weaponsuccess");
    // Read without a Flush, so the observer has to be called before Log returns.
    EXPECT_EQ(names, (std::vector<std::string>{"weaponbuy", "weaponsuccess"}));
}

TEST_F(SinkFixture, TheCollectorGetsBatchesAndCatchesUpAfterBeingOffline) {
    std::atomic<bool> up{false};
    std::mutex mutex;
    std::vector<Json> accepted;
    net_test::LocalHttpServer server([&](const net_test::Request& request) {
        // The 503 plays a collector that is down. The refused body is not recorded, so `accepted`
        // holds only the posts answered with 204.
        if (!up) return net_test::Response{503, ""};
        const std::lock_guard lock(mutex);
        accepted.push_back(Json::parse(request.body));
        return net_test::Response{204, ""};
    });
    AnalyticsSettings settings = Settings();
    settings.collectorUrl = server.Url("/collect");
    // With the first and the longest wait both at 50 ms, retries cannot spread out beyond the
    // three-second limit below.
    settings.collectorFirstRetry = 50ms;
    settings.collectorMaxRetry = 50ms;
    // Five events at three to a batch need at least two posts.
    settings.batchEvents = 3;
    {
        AnalyticsSink sink(settings);
        for (int i = 0; i < 4; ++i) sink.Log("level_end", {AnalyticsParam::Integer("i", i)});
        sink.Flush();
        EXPECT_TRUE(std::filesystem::exists(File(AnalyticsSink::kOutboxFileName))) << "kept while offline";
        up = true;
        sink.Log("level_end", {AnalyticsParam::Integer("i", 4)});
        // Delivery is retried in the background, so the test polls; the outbox file disappearing
        // is the sign that everything has been taken, and the limit keeps a failure from hanging.
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (std::filesystem::exists(File(AnalyticsSink::kOutboxFileName)) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(20ms);
            sink.Flush();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(File(AnalyticsSink::kOutboxFileName)));
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/collect");
    }
    // The accepted posts carry every event once, oldest first, in batches of at most three.
    std::vector<int> delivered;
    for (const Json& body : accepted) {
        EXPECT_LE(body["events"].size(), 3u);
        EXPECT_EQ(body["session"].get<std::string>().size(), 32u);
        for (const auto& event : body["events"]) delivered.push_back(event["params"]["i"]);
    }
    // Events 0 to 3 were logged while the collector was down and 4 after it came back, so the
    // backlog must go out ahead of the new event.
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SinkFixture, WhatTheCollectorNeverTookWaitsForTheNextRunWithinItsBound) {
    AnalyticsSettings settings = Settings();
    settings.collectorUrl = "http://127.0.0.1:9/collect";
    // The next attempt is ten seconds away, longer than the test needs, so the events stay in the
    // outbox.
    settings.collectorFirstRetry = 10s;
    // Too small for all 100 events, so the oldest have to make way.
    settings.outboxBytes = 2048;
    {
        AnalyticsSink sink(settings);
        for (int i = 0; i < 100; ++i) sink.Log("reward_show", {AnalyticsParam::Integer("i", i)});
        sink.Flush();
    }
    // Read after the sink is gone, as this is the file the next run would find.
    const auto outbox = ReadLines(File(AnalyticsSink::kOutboxFileName));
    ASSERT_FALSE(outbox.empty());
    EXPECT_LE(std::filesystem::file_size(File(AnalyticsSink::kOutboxFileName)), 2048u);
    EXPECT_EQ(outbox.back()["params"]["i"], 99) << "the newest are kept";
    // The bound applies to the outbox alone; events dropped from it are still in the log.
    EXPECT_EQ(ReadLines(File(AnalyticsSink::kFileName)).size(), 100u) << "the local log has them all";
}

}  // namespace
}  // namespace engine
