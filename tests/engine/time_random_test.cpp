/*
 * Checks the clock, the random number source and the queue that hands work to the main thread,
 * each on its own without a runtime. The clock tests feed frame lengths in and read back scaled
 * time, unscaled time and fixed steps. The queue tests post work and drain it by hand, since
 * posting alone runs nothing.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

#include <thread>

namespace engine {
namespace {

TEST(TimeTest, ScaledAndUnscaledClocks) {
    Time time;
    time.SetTimeScale(0.3f);
    for (int i = 0; i < 60; ++i) time.BeginFrame(1.0f / 60.0f);
    EXPECT_NEAR(time.UnscaledNow(), 1.0, 1e-5);
    EXPECT_NEAR(time.Now(), 0.3, 1e-5);
    EXPECT_EQ(time.FrameCount(), 60u);
    EXPECT_NEAR(time.DeltaTime(), 0.3f / 60.0f, 1e-7);
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
    Time time;
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        time.BeginFrame(1.0f / 60.0f);
        // Fifty steps over sixty frames means at least ten frames yield none; unused time has to
        // carry over to later frames.
        steps += time.TakeFixedSteps();
    }
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
    time.SetTimeScale(0.0f);
    time.BeginFrame(1.0f / 60.0f);
    EXPECT_EQ(time.TakeFixedSteps(), 0);
}

TEST(TimeTest, HitchIsClamped) {
    Time time;
    time.BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), Time::kMaximumDeltaTime);
    EXPECT_LE(time.TakeFixedSteps(), Time::kMaxFixedStepsPerFrame);
}

TEST(RandomTest, WholeNumberDrawsExcludeTheUpperEnd) {
    Random random(7);
    std::set<int> seen;
    // With four possible values, 2000 draws give about 500 of each, so a missing value points to a
    // wrong range. Equal or reversed bounds return the first argument.
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(1, 5));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(3, 1), 3);
}

TEST(RandomTest, FloatDrawsIncludeBothEnds) {
    Random random(7);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Range(-20.0f, 20.0f);
        ASSERT_GE(v, -20.0f);
        ASSERT_LE(v, 20.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The outer 0.1 is 1/400 of the width of 40, so about 500 of the 200000 draws should land
    // there.
    EXPECT_LT(lo, -19.9f);
    EXPECT_GT(hi, 19.9f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // The compound assignment does not short-circuit, so c draws on each pass and keeps step
        // with a and b.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsOnDrain) {
    MainThreadQueue queue;
    int sum = 0;
    std::thread worker([&] {
        // Copies i, because the work runs after the loop has ended; sum stays a reference and is
        // changed just by the draining thread.
        for (int i = 1; i <= 10; ++i) queue.Post([&sum, i] { sum += i; });
    });
    worker.join();
    EXPECT_EQ(sum, 0);
    queue.Drain();
    EXPECT_EQ(sum, 55);
    EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        queue.Post([&] { ++runs; });
    });
    queue.Drain();
    EXPECT_EQ(runs, 1);
    queue.Drain();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace engine
