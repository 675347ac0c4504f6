#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/diagnostics/FramePhases.h"
#include "engine/diagnostics/Histogram.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class Runtime;
}

namespace app {

class AllocationSites;

// What each frame cost, gathered without allocating: the main thread's heap allocations, wall time by phase,
// the process's CPU time, and the renderer's texture uploads, rasterisations and draw calls. Frames before
// kWarmupFrames (loading, first caches) are counted but not measured.
class FrameStats {
public:
    static constexpr std::uint64_t kWarmupFrames = 120;
    // Upper ends of the frame-time histogram's bins, in milliseconds; a last bin holds everything above.
    static constexpr std::array<double, 10> kFrameBinsMs{0.05, 0.1, 0.25, 0.5,  1.0,
                                                         2.0,  4.0, 8.0,  16.7, 33.3};

    // Per-frame counts of one renderer's work.
    struct RenderCounts {
        engine::Histogram uploads;
        engine::Histogram rasterisations;
        engine::Histogram drawCalls;
    };

    FrameStats();
    ~FrameStats();
    FrameStats(FrameStats&&) noexcept;
    FrameStats& operator=(FrameStats&&) noexcept;

    void Start();
    // `runtime`: the one about to run the frame (its prefab builds this frame tell build frames apart).
    void BeginFrame(engine::Runtime& runtime);
    // `eventNanos`: time the driver spent taking the platform's events before the frame, counted as input.
    void EndFrame(engine::Runtime& runtime, std::int64_t eventNanos = 0);

    std::uint64_t Frames() const { return m_Frames; }
    double SimulatedSeconds() const { return m_SimulatedSeconds; }
    double WallSeconds() const;
    std::uint64_t MeasuredFrames() const { return m_Measured; }
    std::uint64_t MedianAllocations() const;
    std::uint64_t MaxAllocations() const { return m_Data->allocations.Max(); }
    double MeanAllocations() const { return m_Data->allocations.Mean(); }
    std::uint64_t FramesWithAllocations() const { return m_Measured - m_AllocationFreeFrames; }
    const engine::Histogram& Allocations() const { return m_Data->allocations; }
    // Frames that built objects from prefabs or woke or started objects for the first time (level builds,
    // pools growing, ad creatives, a panel's first showing) and the frames that did neither (the steady
    // ones).
    const engine::Histogram& BuildFrameAllocations() const { return m_Data->buildAllocations; }
    const engine::Histogram& SteadyFrameAllocations() const { return m_Data->steadyAllocations; }
    // Allocations of the other threads (analytics, disk-cache writes) during measured frames; the
    // per-frame figures above are the main thread's.
    std::uint64_t WorkerAllocations() const { return m_WorkerAllocations; }

    // Nanoseconds per measured frame.
    const engine::Histogram& Phase(engine::FramePhase phase) const {
        return m_Data->phases[static_cast<std::size_t>(phase)];
    }
    // Every phase but present: the game's own cost.
    const engine::Histogram& GamePhases() const { return m_Data->game; }
    // The whole frame as the driver saw it, the driver's own work (the bot) included.
    const engine::Histogram& FrameTime() const { return m_Data->frame; }
    const engine::Histogram& CpuTime() const { return m_Data->cpu; }
    const std::array<std::uint64_t, kFrameBinsMs.size() + 1>& FrameBins() const { return m_Data->frameBins; }
    // Present only once a measured frame was drawn.
    const RenderCounts* Render() const { return m_DrawnFrames ? &m_Data->render : nullptr; }
    std::uint64_t DrawnFrames() const { return m_DrawnFrames; }
    // The renderer's counters as of the last frame (textures held, by kind); empty without a renderer.
    const engine::RenderStats* LastRenderStats() const { return m_HasRenderStats ? &m_LastRender : nullptr; }

    // The process's memory at its highest resident size seen (sampled every kMemorySampleFrames frames,
    // warm-up included), with the renderer's texture bytes at that moment.
    static constexpr std::uint64_t kMemorySampleFrames = 6;
    const engine::ProcessMemory& PeakMemory() const { return m_Memory.Peak(); }
    std::int64_t TextureBytesAtPeakMemory() const { return m_TextureBytesAtPeakMemory; }
    std::uint64_t FrameAtPeakMemory() const { return m_FrameAtPeakMemory; }

private:
    // Big enough to keep off the caller's stack.
    struct Data {
        engine::Histogram allocations;
        engine::Histogram buildAllocations;
        engine::Histogram steadyAllocations;
        std::array<engine::Histogram, engine::kFramePhaseCount> phases;
        engine::Histogram game;
        engine::Histogram frame;
        engine::Histogram cpu;
        RenderCounts render;
        std::array<std::uint64_t, kFrameBinsMs.size() + 1> frameBins{};
    };

    static std::int64_t ProcessCpuNanos();
    void RecordRender(engine::Runtime& runtime, bool measured);

    std::unique_ptr<Data> m_Data;
    // Set by BLADESPIN_ALLOC_TRACE=FILE: the steady frames' allocating call stacks, written there at the end.
    std::unique_ptr<AllocationSites> m_Sites;
    std::uint64_t m_Frames = 0;
    std::uint64_t m_Measured = 0;
    std::uint64_t m_AllocationFreeFrames = 0;
    std::uint64_t m_DrawnFrames = 0;
    std::uint64_t m_AllocationsAtFrameStart = 0;
    std::uint64_t m_AllAllocationsAtFrameStart = 0;
    std::uint64_t m_WorkerAllocations = 0;
    std::uint64_t m_InstantiationsAtFrameStart = 0;
    std::uint64_t m_StartsAtFrameStart = 0;
    engine::Runtime* m_FrameRuntime = nullptr;
    std::int64_t m_FrameStart = 0;
    std::int64_t m_CpuAtFrameStart = 0;
    double m_SimulatedSeconds = 0.0;
    std::chrono::steady_clock::time_point m_Started;
    engine::RenderStats m_LastRender;
    const void* m_LastRenderer = nullptr;
    bool m_HasRenderStats = false;
    engine::PeakMemoryWatch m_Memory;
    std::int64_t m_TextureBytesAtPeakMemory = -1;
    std::uint64_t m_FrameAtPeakMemory = 0;
};

}  // namespace app
