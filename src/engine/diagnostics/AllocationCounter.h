#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Counts every heap allocation of the process (the global operator new is replaced in the .cpp).
// Steady frames must allocate nothing; the frame report and the benchmarks read this counter.
std::uint64_t HeapAllocationCount();
// The calling thread's share: what a frame allocates itself, without the worker threads (analytics lines,
// disk-cache writes) that happen to run beside it.
std::uint64_t ThreadHeapAllocationCount();

// Where allocations come from, for finding the ones a steady frame must not make: while a buffer is set
// on the calling thread, each of its allocations stores its call stack there (the first `capacity`).
// Off unless set; the stacks are return addresses for backtrace_symbols or addr2line.
struct AllocationSite {
    static constexpr int kDepth = 24;
    void* frames[kDepth];
    int depth;
};
void SetAllocationTrace(AllocationSite* buffer, std::size_t capacity);
// Sites stored since the buffer was set or the count cleared (may exceed the capacity).
std::size_t AllocationTraceCount();
void ClearAllocationTrace();

}  // namespace engine
