#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace app {

// Frame counts, simulated and wall time, and heap allocations per frame, gathered without allocating.
class FrameStats {
public:
    // Frames before this many are warm-up: their allocations (loading, first caches) are not counted.
    static constexpr std::uint64_t kWarmupFrames = 120;

    void Start();
    void BeginFrame();
    void EndFrame(double simulatedSeconds);

    std::uint64_t Frames() const { return m_Frames; }
    double SimulatedSeconds() const { return m_SimulatedSeconds; }
    double WallSeconds() const;
    std::uint64_t MeasuredFrames() const { return m_Measured; }
    std::uint64_t MedianAllocations() const;
    std::uint64_t MaxAllocations() const { return m_Max; }
    double MeanAllocations() const;
    std::uint64_t FramesWithAllocations() const;

private:
    static constexpr std::size_t kBuckets = 256;  // the last bucket holds everything above
    std::array<std::uint64_t, kBuckets> m_Histogram{};
    std::uint64_t m_Frames = 0;
    std::uint64_t m_Measured = 0;
    std::uint64_t m_Total = 0;
    std::uint64_t m_Max = 0;
    std::uint64_t m_AllocationsAtFrameStart = 0;
    double m_SimulatedSeconds = 0.0;
    std::chrono::steady_clock::time_point m_Started;
};

}  // namespace app
