#pragma once

#include <cstddef>

namespace bench {

// Every C heap allocation of the benchmark program (malloc, calloc and realloc are replaced in the .cpp),
// which also sees what third-party libraries (Box2D, SDL) allocate beside operator new. The engine's own
// counter, engine::HeapAllocationCount(), counts operator new. Under the sanitizers (which own malloc)
// this is that operator new count.
std::size_t CHeapAllocationCount();

}  // namespace bench
