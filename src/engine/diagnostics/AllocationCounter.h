#pragma once

#include <cstdint>

namespace engine {

// Counts every heap allocation of the process (the global operator new is replaced in the .cpp).
// Steady frames must allocate nothing; the frame report and the benchmarks read this counter.
std::uint64_t HeapAllocationCount();
// The calling thread's share: what a frame allocates itself, without the worker threads (analytics lines,
// disk-cache writes) that happen to run beside it.
std::uint64_t ThreadHeapAllocationCount();

}  // namespace engine
