#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

#include "engine/diagnostics/AllocationCounter.h"

namespace app {

// The call stacks of the main thread's allocations in steady frames, tallied by stack, for finding each
// allocating call site (`BLADESPIN_ALLOC_TRACE=FILE` with `--report`). Written at the end, most frequent
// first, as backtrace_symbols prints them (`addr2line -Cf -e BINARY OFFSET` names the functions): the
// allocating frames by their first allocation's stack, then every allocation by its stack.
class AllocationSites {
public:
    AllocationSites();
    ~AllocationSites();
    AllocationSites(const AllocationSites&) = delete;
    AllocationSites& operator=(const AllocationSites&) = delete;

    // Starts a frame's trace on the calling thread.
    void BeginFrame();
    // Tallies the frame's stacks (called outside the measured frame: tallying allocates).
    void Keep();
    // Drops the frame's stacks (a build frame).
    void Drop();
    void Write(const std::filesystem::path& file) const;

private:
    static constexpr std::size_t kPerFrame = 256;
    std::unique_ptr<engine::AllocationSite[]> m_Buffer;
    using Tally = std::map<std::vector<void*>, std::uint64_t>;
    static void WriteTally(std::ostream& out, const Tally& tally);

    // Allocations by stack, and allocating frames by the stack of their first allocation.
    Tally m_Tally;
    Tally m_Frames;
    std::uint64_t m_Untraced = 0;
};

}  // namespace app
