#pragma once

#include <cstdint>

namespace engine {

// Counts every heap allocation of the process (the global operator new is replaced in the .cpp).
// Steady frames must allocate nothing; the frame report and the benchmarks read this counter.
std::uint64_t HeapAllocationCount();

}  // namespace engine
