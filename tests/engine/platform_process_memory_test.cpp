#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/platform/ProcessMemory.h"

namespace engine {
namespace {

// AddressSanitizer replaces the C heap (its figures then read 0) and keeps freed blocks in quarantine,
// still resident: what the watch is checked against here holds only for the real heap.
#if defined(BLADESPIN_SANITIZE)
constexpr bool kSanitizedHeap = true;
#else
constexpr bool kSanitizedHeap = false;
#endif

#if defined(__linux__)
TEST(ProcessMemory, ReadingAddsUpAndTheCheapFigureAgrees) {
    const ProcessMemory m = ReadProcessMemory();
    ASSERT_GT(m.residentBytes, 0);
    ASSERT_GE(m.anonymousBytes, 0);
    EXPECT_EQ(m.anonymousBytes + m.fileBytes, m.residentBytes);
    EXPECT_GT(m.fileBytes, 0);  // the test program's own code at least
    const std::int64_t cheap = ResidentBytes();
    // Both read the same set a moment apart.
    EXPECT_NEAR(static_cast<double>(cheap), static_cast<double>(m.residentBytes), 8.0 * 1024 * 1024);
    EXPECT_GE(PeakResidentBytes(), cheap / 2);
}

TEST(ProcessMemory, WatchKeepsTheHighestReadingAndIgnoresSmallRises) {
    if (kSanitizedHeap) GTEST_SKIP() << "the sanitizer's heap neither reports its use nor returns freed blocks";
    PeakMemoryWatch watch(4 * 1024 * 1024);
    ASSERT_TRUE(watch.Sample());  // the first sample is always a reading
    const std::int64_t first = watch.Peak().residentBytes;
    EXPECT_FALSE(watch.Sample());  // nothing grew by the step

    constexpr std::size_t kBlock = 32 * 1024 * 1024;
    auto block = std::make_unique<char[]>(kBlock);
    std::memset(block.get(), 1, kBlock);  // resident only once touched
    EXPECT_TRUE(watch.Sample());
    const ProcessMemory peak = watch.Peak();
    EXPECT_GE(peak.residentBytes, first + static_cast<std::int64_t>(kBlock) * 3 / 4);
#if defined(__GLIBC__)
    EXPECT_GE(peak.heapInUseBytes, static_cast<std::int64_t>(kBlock));
#endif

    block.reset();
    EXPECT_FALSE(watch.Sample());  // lower now: the peak stays
    EXPECT_EQ(watch.Peak().residentBytes, peak.residentBytes);
}
#endif

}  // namespace
}  // namespace engine
