#include "engine/platform/HeapTuning.h"

// Any C library header defines __GLIBC__; without one before the check below, TuneHeap compiled to nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void TuneHeap() {
#if defined(__GLIBC__)
    constexpr int kArenas = 2;
    constexpr int kMmapThresholdBytes = 128 * 1024;
    mallopt(M_ARENA_MAX, kArenas);
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
#endif
}

}  // namespace engine
