/*
 * Replaces the global operator new and delete with versions over malloc, aligned_alloc and free
 * that count allocations for the process and for the calling thread. The forms of new meet in
 * Allocate, which raises both counters and, while the thread has a trace buffer set, lets Trace
 * record the call stack. Buffer, capacity and count are thread-local, so a thread traces only
 * itself. Deletes leave the counters alone: they tell allocations made, not blocks alive.
 */
#include "engine/diagnostics/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if __has_include(<execinfo.h>) && !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#define BLADESPIN_HAS_BACKTRACE 1
#endif

namespace {
std::atomic<std::uint64_t> g_Allocations{0};
thread_local std::uint64_t t_Allocations = 0;
thread_local engine::AllocationSite* t_Trace = nullptr;
thread_local std::size_t t_TraceCapacity = 0;
thread_local std::size_t t_TraceCount = 0;

void Trace() {
    // Past the capacity nothing is stored but the count still rises, so readers must cap it: with
    // capacity 2, five allocations give a count of 5 and fill sites 0 and 1.
    if (t_TraceCount < t_TraceCapacity) {
        engine::AllocationSite& site = t_Trace[t_TraceCount];
#ifdef BLADESPIN_HAS_BACKTRACE
        // backtrace() allocates through malloc only (its first call loads the unwinder), never through new.
        site.depth = backtrace(site.frames, engine::AllocationSite::kDepth);
#else
        site.depth = 0;
#endif
    }
    ++t_TraceCount;
}

void* Allocate(std::size_t size, std::size_t alignment) {
    // Relaxed order is enough, as the counter guards no other memory. Counting comes before the
    // allocation, so failed attempts count too.
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_Allocations;
    if (t_Trace) Trace();
    // malloc(0) may return null, which the check below would take for running out of memory.
    if (size == 0) size = 1;
    // aligned_alloc gets a size rounded up to a multiple of the alignment: 40 bytes at alignment
    // 32 become 64.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace engine {
std::uint64_t HeapAllocationCount() {
    return g_Allocations.load(std::memory_order_relaxed);
}
std::uint64_t ThreadHeapAllocationCount() {
    return t_Allocations;
}
void SetAllocationTrace(AllocationSite* buffer, const std::size_t capacity) {
    t_Trace = buffer;
    // The buffer stays the caller's and must live until another one or null is set; null turns
    // tracing off.
    t_TraceCapacity = buffer ? capacity : 0;
    t_TraceCount = 0;
}
std::size_t AllocationTraceCount() {
    return t_TraceCount;
}
void ClearAllocationTrace() {
    t_TraceCount = 0;
}
}  // namespace engine

void* operator new(std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the process, so failure becomes null
    // here.
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    // free accepts blocks from both malloc and aligned_alloc, so size and alignment need no
    // handling in the other forms.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
