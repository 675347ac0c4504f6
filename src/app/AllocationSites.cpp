/*
 * Counts identical call stacks that the engine records into a buffer owned here. Each frame starts
 * with BeginFrame and ends with Keep, which copies the stacks into the two tallies, or Drop, which
 * discards them; Write prints the totals. The engine holds a raw pointer to the buffer, so tracing
 * is switched off before the buffer goes away.
 */
#include "app/AllocationSites.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <utility>

#if __has_include(<execinfo.h>) && !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#define BLADESPIN_HAS_BACKTRACE 1
#endif

namespace app {

namespace {
// The counter's own frames (its trace, its allocate, operator new) say nothing.
constexpr int kSkippedFrames = 3;
}  // namespace

AllocationSites::AllocationSites() : m_Buffer(std::make_unique<engine::AllocationSite[]>(kPerFrame)) {
    engine::SetAllocationTrace(m_Buffer.get(), kPerFrame);
}

AllocationSites::~AllocationSites() {
    engine::SetAllocationTrace(nullptr, 0);
}

void AllocationSites::BeginFrame() {
    engine::ClearAllocationTrace();
}

void AllocationSites::Keep() {
    const std::size_t count = engine::AllocationTraceCount();
    // The count can exceed the buffer: of 300 allocations, 256 are tallied and 44 go to
    // m_Untraced.
    const std::size_t kept = std::min(count, kPerFrame);
    // Stop tracing while tallying: the tally's own allocations are not the frame's.
    engine::SetAllocationTrace(nullptr, 0);
    for (std::size_t i = 0; i < kept; ++i) {
        const engine::AllocationSite& site = m_Buffer[i];
        // A stack of only 2 frames gives from = 2 and an empty key, not a range that starts past
        // its end.
        const int from = std::min(site.depth, kSkippedFrames);
        std::vector<void*> stack(site.frames + from, site.frames + site.depth);
        // Must precede the next line, which moves stack away.
        if (i == 0) ++m_Frames[stack];
        ++m_Tally[std::move(stack)];
    }
    m_Untraced += count - kept;
    engine::SetAllocationTrace(m_Buffer.get(), kPerFrame);
}

void AllocationSites::Drop() {
    engine::ClearAllocationTrace();
}

void AllocationSites::Write(const std::filesystem::path& file) const {
    std::ofstream out(file);
    out << "frames by first allocation\n";
    WriteTally(out, m_Frames);
    out << "allocations (untraced " << m_Untraced << ")\n";
    WriteTally(out, m_Tally);
}

void AllocationSites::WriteTally(std::ostream& out, const Tally& tally) {
    std::vector<std::pair<std::uint64_t, const std::vector<void*>*>> order;
    // Points at the map's own keys to avoid copying stacks; the tally outlives this list.
    for (const auto& [stack, count] : tally) order.emplace_back(count, &stack);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, stack] : order) {
        out << count << "\n";
#ifdef BLADESPIN_HAS_BACKTRACE
        char** names = backtrace_symbols(stack->data(), static_cast<int>(stack->size()));
        // backtrace_symbols returns null on failure, which leaves just the count printed.
        for (std::size_t i = 0; names && i < stack->size(); ++i) out << "  " << names[i] << "\n";
        // The names share one allocated block, so a single free releases them all.
        std::free(names);
#endif
    }
}

}  // namespace app
