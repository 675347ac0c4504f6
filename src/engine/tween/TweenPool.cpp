#include "engine/tween/TweenPool.h"

namespace engine::tween_detail {

TweenPool::TweenPool() {
    Grow();
}

void TweenPool::Grow() {
    const auto first = Capacity();
    m_Blocks.push_back(std::make_unique<TweenSlot[]>(kBlockSize));
    m_Free.reserve(Capacity());
    for (std::uint32_t i = kBlockSize; i > 0; --i) {
        TweenSlot& slot = At(first + i - 1);
        slot.index = first + i - 1;
        // Room for a typical sequence and shake from the start, so the first use of a slot in play (a
        // hit's blink, a monster's shake) does not allocate.
        slot.items.reserve(kReservedSequenceItems);
        slot.shake.reserve(kReservedShakePoints);
        m_Free.push_back(slot.index);
    }
}

TweenSlot& TweenPool::Allocate() {
    if (m_Free.empty()) Grow();
    TweenSlot& slot = At(m_Free.back());
    m_Free.pop_back();
    slot.state = SlotState::Active;
    return slot;
}

void TweenPool::Release(TweenSlot& slot) {
    const std::uint32_t index = slot.index;
    const std::uint32_t generation = slot.generation;
    // Keep the buffers' capacity: a steady stream of shakes and sequences reuses them.
    std::vector<SequenceItem> items = std::move(slot.items);
    std::vector<ShakePoint> shake = std::move(slot.shake);
    items.clear();
    shake.clear();
    slot = TweenSlot{};
    slot.items = std::move(items);
    slot.shake = std::move(shake);
    slot.index = index;
    // The generation moved on when the tween was killed; a released record keeps it.
    slot.generation = generation;
    m_Free.push_back(index);
}

TweenSlot* TweenPool::Resolve(std::uint32_t index, std::uint32_t generation) {
    if (index >= Capacity()) return nullptr;
    TweenSlot& slot = At(index);
    return (slot.generation == generation && slot.Live()) ? &slot : nullptr;
}

}  // namespace engine::tween_detail
