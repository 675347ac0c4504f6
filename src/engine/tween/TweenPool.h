#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenSlot.h"

namespace engine::tween_detail {

// Fixed-size blocks of tween records that never move (so a record stays put while callbacks create
// more), growing by one block only when every record is in use. Records are addressed by index and
// checked by generation.
class TweenPool {
public:
    static constexpr std::uint32_t kBlockSize = 256;
    static constexpr std::size_t kReservedSequenceItems = 4;
    static constexpr std::size_t kReservedShakePoints = 16;

    TweenPool();

    // A cleared record in the Active state.
    TweenSlot& Allocate();
    // Back to the free list: callbacks and references dropped, buffers kept for the next user.
    void Release(TweenSlot& slot);

    TweenSlot& At(std::uint32_t index) { return m_Blocks[index / kBlockSize][index % kBlockSize]; }
    // The live record a handle names, or null when it ended or was reused.
    TweenSlot* Resolve(std::uint32_t index, std::uint32_t generation);

    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(m_Blocks.size()) * kBlockSize; }
    std::uint32_t InUse() const { return Capacity() - static_cast<std::uint32_t>(m_Free.size()); }

private:
    void Grow();

    std::vector<std::unique_ptr<TweenSlot[]>> m_Blocks;
    // Free indices; the most recently released record is reused first (its buffers are warm).
    std::vector<std::uint32_t> m_Free;
};

}  // namespace engine::tween_detail
