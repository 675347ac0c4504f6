/*
 * Measures the process's memory from /proc, getrusage and glibc's allocator figures, leaving -1
 * where a source is absent. The cheap resident count is both the fallback for the full reading and
 * the trigger by which PeakMemoryWatch decides when a full reading is worth its cost.
 */
#include "engine/platform/ProcessMemory.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

#if defined(__linux__)
// Reads a small /proc file into `buffer` (NUL-terminated); the bytes read, or -1.
long ReadSmallFile(const char* path, char* buffer, std::size_t capacity) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t used = 0;
    // One byte stays reserved for the NUL, so a 128-byte buffer takes at most 127. An error midway
    // keeps what was read before it.
    while (used + 1 < capacity) {
        const ssize_t got = read(fd, buffer + used, capacity - 1 - used);
        if (got <= 0) break;
        used += static_cast<std::size_t>(got);
    }
    close(fd);
    buffer[used] = '\0';
    return static_cast<long>(used);
}

// The kB figure of the line "<field> <n> kB" in smaps_rollup text, in bytes; -1 when absent.
std::int64_t RollupField(const char* text, const char* field) {
    const std::size_t length = std::strlen(field);
    // From the second round on, strchr leaves line on a newline, which is skipped so that the
    // field is compared at a line start. "Rss: 2048 kB" gives 2048 * 1024 = 2097152.
    for (const char* line = text; line && *line; line = std::strchr(line, '\n')) {
        if (*line == '\n') ++line;
        if (std::strncmp(line, field, length) == 0)
            return static_cast<std::int64_t>(std::strtoll(line + length, nullptr, 10)) * 1024;
    }
    return -1;
}
#endif

}  // namespace

std::int64_t ResidentBytes() {
#if defined(__linux__)
    char text[128];
    if (ReadSmallFile("/proc/self/statm", text, sizeof text) <= 0) return -1;
    char* end = nullptr;
    std::strtoll(text, &end, 10);  // total size
    // The second number is the resident page count: "5000 1200 ..." with 4096-byte pages gives
    // 4915200 bytes.
    const long long pages = std::strtoll(end, nullptr, 10);
    return static_cast<std::int64_t>(pages) * sysconf(_SC_PAGESIZE);
#else
    return -1;
#endif
}

std::int64_t PeakResidentBytes() {
#if defined(__linux__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
#else
    return -1;
#endif
}

ProcessMemory ReadProcessMemory() {
    ProcessMemory memory;
#if defined(__linux__)
    char text[4096];
    if (ReadSmallFile("/proc/self/smaps_rollup", text, sizeof text) > 0) {
        memory.residentBytes = RollupField(text, "Rss:");
        memory.anonymousBytes = RollupField(text, "Anonymous:");
        if (memory.residentBytes >= 0 && memory.anonymousBytes >= 0)
            memory.fileBytes = memory.residentBytes - memory.anonymousBytes;
    }
    // Without smaps_rollup the total still comes from statm, but the split stays unknown.
    if (memory.residentBytes < 0) memory.residentBytes = ResidentBytes();
#endif
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    // hblkhd is included here and given again below, so the two must not be added.
    memory.heapInUseBytes = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
    memory.heapFreeBytes = static_cast<std::int64_t>(heap.fordblks);
    memory.heapMappedBytes = static_cast<std::int64_t>(heap.hblkhd);
#endif
    return memory;
}

bool PeakMemoryWatch::Sample() {
    const std::int64_t resident = ResidentBytes();
    // The first known size counts as a high. After a peak of 100 MiB with the default step, 100.25
    // MiB is ignored and 100.5 MiB is taken.
    if (resident < 0 || (m_Peak.residentBytes >= 0 && resident < m_Peak.residentBytes + m_Step)) return false;
    m_Peak = ReadProcessMemory();
    // Memory may shrink between the two readings; keeping the larger stops the threshold from
    // sinking.
    if (m_Peak.residentBytes < resident) m_Peak.residentBytes = resident;
    return true;
}

}  // namespace engine
