#pragma once

#include <cstdint>

namespace engine {

// The process's memory as the system and the C heap see it; -1 where this platform cannot tell.
struct ProcessMemory {
    std::int64_t residentBytes = -1;
    // The resident set split: anonymous memory (heaps, thread stacks, the GL driver's buffers and
    // compiled shaders) and pages of mapped files (the code of the program and its libraries).
    std::int64_t anonymousBytes = -1;
    std::int64_t fileBytes = -1;
    // The C heap: bytes handed out (blocks mapped one by one included), free bytes it keeps in its arenas,
    // and the part of the handed-out bytes that sits in blocks mapped one by one.
    std::int64_t heapInUseBytes = -1;
    std::int64_t heapFreeBytes = -1;
    std::int64_t heapMappedBytes = -1;
};

// Resident bytes now, cheaply (no walk of the mappings); -1 when unknown. Allocates nothing.
std::int64_t ResidentBytes();
// The peak of the resident set since the process started; -1 when unknown.
std::int64_t PeakResidentBytes();
// Everything ProcessMemory holds. Walks the mappings and the heap's free lists (some hundred
// microseconds in a big process): for reports and new peaks, not every frame. Allocates nothing.
ProcessMemory ReadProcessMemory();

// Tracks the resident set over a run, cheaply, and keeps the full reading of its highest moment. Sample()
// reads the resident size (a system call); only a new high, past the last one by `step`, takes the full
// reading.
class PeakMemoryWatch {
public:
    explicit PeakMemoryWatch(std::int64_t stepBytes = 512 * 1024) : m_Step(stepBytes) {}

    // True when this sample was a new high and Peak() changed.
    bool Sample();
    // The full reading at the highest resident size seen; residentBytes -1 before the first sample.
    const ProcessMemory& Peak() const { return m_Peak; }

private:
    std::int64_t m_Step;
    ProcessMemory m_Peak;
};

}  // namespace engine
