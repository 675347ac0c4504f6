/*
 * Measures frames by taking counters and clocks in BeginFrame and recording the differences in
 * EndFrame, so the two must be called in pairs around a frame. Warm-up frames advance the frame
 * count, the memory samples and the last render counters but add nothing to the histograms. Later
 * frames are also split into those that built objects and steady ones. Render figures are
 * differences between the renderer's running totals at successive frame ends.
 */
#include "app/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "app/AllocationSites.h"

#include "engine/diagnostics/AllocationCounter.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {
const char* AllocationTraceFile() {
    return std::getenv("BLADESPIN_ALLOC_TRACE");
}

// Components woken or started for the first time so far: a frame that moves this built something.
std::uint64_t FirstCalls(const engine::Scene& scene) {
    return scene.StartsRun() + scene.WakesRun();
}
}  // namespace

FrameStats::FrameStats() : m_Data(std::make_unique<Data>()) {
    // Without the variable m_Sites stays null, which turns call-stack tracing off throughout.
    if (AllocationTraceFile()) m_Sites = std::make_unique<AllocationSites>();
}

FrameStats::~FrameStats() {
    // A moved-from object has a null m_Sites, so the trace is written by the object that now owns
    // it.
    if (m_Sites) m_Sites->Write(AllocationTraceFile());
}

FrameStats::FrameStats(FrameStats&&) noexcept = default;
FrameStats& FrameStats::operator=(FrameStats&&) noexcept = default;

void FrameStats::Start() {
    m_Started = std::chrono::steady_clock::now();
}

// Covers the CPU time of all the process's threads, so it can exceed the wall time of a frame. A
// failed read gives 0.
std::int64_t FrameStats::ProcessCpuNanos() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return 0;
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void FrameStats::BeginFrame(engine::Runtime& runtime) {
    // Kept to be compared by address in EndFrame, where a different runtime marks a build frame.
    m_FrameRuntime = &runtime;
    m_InstantiationsAtFrameStart = runtime.GetResources().Instantiations();
    m_StartsAtFrameStart = FirstCalls(runtime.GetScene());
    m_FrameStart = engine::MonotonicNanos();
    m_CpuAtFrameStart = ProcessCpuNanos();
    m_AllocationsAtFrameStart = engine::ThreadHeapAllocationCount();
    m_AllAllocationsAtFrameStart = engine::HeapAllocationCount();
    if (m_Sites) m_Sites->BeginFrame();
}

void FrameStats::EndFrame(engine::Runtime& runtime, const std::int64_t eventNanos) {
    // Allocation counts are read before the recording below, which keeps this method's own work
    // out of the frame's figures.
    const std::uint64_t allocations = engine::ThreadHeapAllocationCount() - m_AllocationsAtFrameStart;
    const std::uint64_t allThreads = engine::HeapAllocationCount() - m_AllAllocationsAtFrameStart;
    const std::int64_t cpu = ProcessCpuNanos() - m_CpuAtFrameStart;
    const std::int64_t wall = engine::MonotonicNanos() - m_FrameStart + eventNanos;
    ++m_Frames;
    m_SimulatedSeconds = runtime.GetTime().Now();
    // m_Frames is already incremented: frames 1 to 120 are warm-up and frame 121 is the first
    // measured.
    const bool measured = m_Frames > kWarmupFrames;
    RecordRender(runtime, measured);
    // Follows RecordRender, so the texture bytes stored with a peak include this frame's. They are
    // -1 while no renderer has been seen.
    if (m_Frames % kMemorySampleFrames == 0 && m_Memory.Sample()) {
        m_TextureBytesAtPeakMemory = m_HasRenderStats ? m_LastRender.TextureBytes() : -1;
        m_FrameAtPeakMemory = m_Frames;
    }
    if (!measured) return;
    ++m_Measured;
    Data& d = *m_Data;
    d.allocations.Record(allocations);
    // A boot within the frame brings a new runtime: that frame built objects as well.
    const bool built = m_FrameRuntime != &runtime ||
                       runtime.GetResources().Instantiations() != m_InstantiationsAtFrameStart ||
                       FirstCalls(runtime.GetScene()) != m_StartsAtFrameStart;
    (built ? d.buildAllocations : d.steadyAllocations).Record(allocations);
    // Keeps the call stacks of steady frames that allocated; build frames and allocation-free ones
    // are dropped.
    if (m_Sites) built || allocations == 0 ? m_Sites->Drop() : m_Sites->Keep();
    // The main thread's share is taken out: 7 in total with 5 here adds 2. The min keeps the
    // unsigned subtraction from wrapping if the total is the smaller.
    m_WorkerAllocations += allThreads - std::min(allThreads, allocations);
    if (allocations == 0) ++m_AllocationFreeFrames;
    engine::FramePhaseTimes phases = runtime.LastFramePhases();
    // Event time was added to the wall time above, so it goes into the input phase as well, and
    // through it into the game total.
    phases.Add(engine::FramePhase::Input, eventNanos);
    std::int64_t game = 0;
    for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
        const std::int64_t spent = std::max<std::int64_t>(0, phases.nanos[i]);
        d.phases[i].Record(static_cast<std::uint64_t>(spent));
        if (static_cast<engine::FramePhase>(i) != engine::FramePhase::Present) game += spent;
    }
    d.game.Record(static_cast<std::uint64_t>(game));
    d.frame.Record(static_cast<std::uint64_t>(std::max<std::int64_t>(0, wall)));
    d.cpu.Record(static_cast<std::uint64_t>(std::max<std::int64_t>(0, cpu)));
    const double wallMs = static_cast<double>(wall) / 1e6;
    // Finds the first bin whose upper end is not below the time: 3 ms goes to the bin ending at
    // 4.0, exactly 2 ms to the one ending at 2.0, and 40 ms to the extra last bin.
    const auto bin =
        std::lower_bound(kFrameBinsMs.begin(), kFrameBinsMs.end(), wallMs) - kFrameBinsMs.begin();
    ++d.frameBins[static_cast<std::size_t>(bin)];
}

void FrameStats::RecordRender(engine::Runtime& runtime, const bool measured) {
    engine::Renderer* renderer = runtime.GetRenderer();
    if (!renderer) return;
    const engine::RenderStats& now = renderer->Context().Stats();
    // A new boot brings a new renderer whose counters start again.
    const bool sameRenderer =
        m_HasRenderStats && m_LastRenderer == renderer && now.frames >= m_LastRender.frames;
    // The frame counter must have moved, so a frame that drew nothing adds no zeros to the render
    // histograms.
    if (sameRenderer && measured && now.frames > m_LastRender.frames) {
        ++m_DrawnFrames;
        RenderCounts& counts = m_Data->render;
        counts.uploads.Record(static_cast<std::uint64_t>(now.textureUploads - m_LastRender.textureUploads));
        counts.rasterisations.Record(
            static_cast<std::uint64_t>((now.rasterisations - m_LastRender.rasterisations) +
                                       (now.textRenders - m_LastRender.textRenders)));
        counts.drawCalls.Record(static_cast<std::uint64_t>(now.drawCalls - m_LastRender.drawCalls));
    }
    // Updated during warm-up too; otherwise the first measured frame would be charged with the
    // work of loading.
    m_LastRender = now;
    m_LastRenderer = renderer;
    m_HasRenderStats = true;
}

// Counts from Start; until that is called, m_Started is the clock's epoch.
double FrameStats::WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Started).count();
}

std::uint64_t FrameStats::MedianAllocations() const {
    return static_cast<std::uint64_t>(m_Data->allocations.Quantile(0.5));
}

}  // namespace app
