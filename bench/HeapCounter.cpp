#include "HeapCounter.h"

#include <atomic>

#include "engine/diagnostics/AllocationCounter.h"

// Under the sanitizers the allocator belongs to them: a replaced malloc would run inside their own
// start-up, before the C library is ready, and crash. The count then comes from operator new alone.
#if !defined(BLADESPIN_SANITIZE)

namespace {
std::atomic<std::size_t> g_CHeapAllocations{0};
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) {
    g_CHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    g_CHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
    g_CHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
void free(void* pointer) {
    __libc_free(pointer);
}
}

namespace bench {
std::size_t CHeapAllocationCount() {
    return g_CHeapAllocations.load(std::memory_order_relaxed);
}
}  // namespace bench

#else

namespace bench {
std::size_t CHeapAllocationCount() {
    return static_cast<std::size_t>(engine::HeapAllocationCount());
}
}  // namespace bench

#endif
