// The routine frames' free lists (RoutinePromise's operator new and delete).
#include "engine/routine/Routine.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {

namespace {

// Frames are sized up to a granule; larger ones than the biggest class go to the heap each time.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

// Free frames by size class. Process-wide, like the allocator it stands in front of; routines are
// made on the main thread, the lock only keeps a stray worker safe.
struct FrameLists {
    std::mutex mutex;
    std::array<FreeFrame*, kClasses> free{};
};

FrameLists& Lists() {
    static FrameLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* RoutinePromise::operator new(const std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return ::operator new(size);
    FrameLists& lists = Lists();
    {
        const std::lock_guard lock(lists.mutex);
        if (FreeFrame* frame = lists.free[sizeClass]) {
            lists.free[sizeClass] = frame->next;
            return frame;
        }
    }
    return ::operator new((sizeClass + 1) * kGranule);
}

void RoutinePromise::operator delete(void* frame, const std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FrameLists& lists = Lists();
    const std::lock_guard lock(lists.mutex);
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = lists.free[sizeClass];
    lists.free[sizeClass] = freed;
}

}  // namespace engine
