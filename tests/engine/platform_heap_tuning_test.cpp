#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

// AddressSanitizer's heap replaces the C library's, whose settings and figures then mean nothing.
#if defined(BLADESPIN_SANITIZE)
constexpr bool kSanitizedHeap = true;
#else
constexpr bool kSanitizedHeap = false;
#endif

#if defined(__GLIBC__)
// The blocks escape through it: an optimiser may otherwise drop a malloc whose block nothing uses.
void* volatile g_Escape = nullptr;

// glibc raises its mmap threshold to the size of a mapped block once that block is freed, after which
// blocks of that size stay in the heap (and their pages resident after they are freed). Tuned, the
// threshold stays put: a block above it is mapped on its own whatever was freed before.
TEST(HeapTuning, BigBlocksStayMappedAfterABiggerOneWasFreed) {
    if (kSanitizedHeap) GTEST_SKIP() << "the sanitizer owns the heap";
    TuneHeap();
    constexpr std::size_t kFreedFirst = 4 * 1024 * 1024;
    constexpr std::size_t kBlock = 1024 * 1024;
    void* first = std::malloc(kFreedFirst);
    ASSERT_NE(first, nullptr);
    g_Escape = first;
    std::free(first);
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    g_Escape = block;
    const std::size_t mappedAfter = mallinfo2().hblkhd;
    std::free(block);
    EXPECT_GE(mappedAfter, mappedBefore + kBlock);
}
#endif

}  // namespace
}  // namespace engine
