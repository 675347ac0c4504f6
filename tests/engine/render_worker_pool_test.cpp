#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/diagnostics/AllocationCounter.h"
#include "engine/render/WorkerPool.h"

namespace engine {
namespace {

// More jobs than the ring holds, posted while the only worker is held up: every one runs, in order.
TEST(RenderWorkerPool, ABurstBeyondTheRingRunsEveryJobInOrder) {
    WorkerPool pool(1);
    std::mutex gate;
    std::vector<int> ran;
    std::unique_lock hold(gate);
    pool.Post([&] { const std::lock_guard wait(gate); });
    const int jobs = static_cast<int>(WorkerPool::kQueueCapacity) * 2 + 3;
    for (int i = 0; i < jobs; ++i) pool.Post([&ran, i] { ran.push_back(i); });
    hold.unlock();
    pool.Drain();
    ASSERT_EQ(static_cast<int>(ran.size()), jobs);
    for (int i = 0; i < jobs; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
}

// RunAll's helpers may start after the call returned (the workers busy with posted work); the record
// they share is reused only once they let go, so back-to-back calls each run all their indices once.
TEST(RenderWorkerPool, BackToBackRunAllCallsEachRunEveryIndexOnce) {
    WorkerPool pool(3);
    for (int round = 0; round < 200; ++round) {
        pool.Post([] {});
        std::vector<std::atomic<int>> hits(7);
        const std::function<void(std::size_t)> job = [&](std::size_t i) { hits[i].fetch_add(1); };
        pool.RunAll(hits.size(), job);
        for (const auto& hit : hits) ASSERT_EQ(hit.load(), 1) << "round " << round;
    }
    pool.Drain();
}

TEST(RenderWorkerPool, PostingAndRunningAllocateNothingOnceWarm) {
    WorkerPool pool(2);
    std::atomic<int> sum{0};
    const std::function<void(std::size_t)> job = [&](std::size_t i) { sum += static_cast<int>(i); };
    const auto round = [&] {
        for (int i = 0; i < 32; ++i) pool.Post([&sum] { ++sum; });
        pool.RunAll(4, job);
        pool.Drain();
    };
    round();
    const std::uint64_t before = ThreadHeapAllocationCount();
    for (int i = 0; i < 10; ++i) round();
    EXPECT_EQ(ThreadHeapAllocationCount() - before, 0u);
    EXPECT_EQ(sum.load(), 11 * (32 + 6));
}

}  // namespace
}  // namespace engine
