#include "app/FrameStats.h"

#include <algorithm>

#include "engine/diagnostics/AllocationCounter.h"

namespace app {

void FrameStats::Start() {
    m_Started = std::chrono::steady_clock::now();
}

void FrameStats::BeginFrame() {
    m_AllocationsAtFrameStart = engine::HeapAllocationCount();
}

void FrameStats::EndFrame(double simulatedSeconds) {
    const std::uint64_t allocations = engine::HeapAllocationCount() - m_AllocationsAtFrameStart;
    ++m_Frames;
    m_SimulatedSeconds = simulatedSeconds;
    if (m_Frames <= kWarmupFrames) return;
    ++m_Measured;
    m_Total += allocations;
    m_Max = std::max(m_Max, allocations);
    ++m_Histogram[std::min<std::uint64_t>(allocations, kBuckets - 1)];
}

double FrameStats::WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Started).count();
}

std::uint64_t FrameStats::MedianAllocations() const {
    if (m_Measured == 0) return 0;
    const std::uint64_t half = (m_Measured + 1) / 2;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += m_Histogram[i];
        if (seen >= half) return i;
    }
    return kBuckets - 1;
}

double FrameStats::MeanAllocations() const {
    return m_Measured == 0 ? 0.0 : static_cast<double>(m_Total) / static_cast<double>(m_Measured);
}

std::uint64_t FrameStats::FramesWithAllocations() const {
    return m_Measured - m_Histogram[0];
}

}  // namespace app
