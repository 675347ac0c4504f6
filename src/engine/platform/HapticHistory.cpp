/*
 * Keeps recent haptic patterns in a ring whose slots are overwritten in turn, m_Next being the
 * slot to write next and m_Size the number in use.
 */
#include "engine/platform/HapticHistory.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

double HapticRecord::GetLength() const {
    double length = 0.0;
    for (const HapticPulse& pulse : GetPulses()) length += pulse.duration + pulse.pause;
    return length;
}

// At least one slot, since the ring arithmetic divides by the slot count.
HapticHistory::HapticHistory(const std::size_t capacity) : m_Records(std::max<std::size_t>(capacity, 1)) {}

void HapticHistory::Add(const double time, const std::span<const HapticPulse> pattern) {
    HapticRecord& record = m_Records[m_Next];
    record.time = time;
    // Pulses beyond the record's fixed array are dropped.
    record.count = std::min(pattern.size(), record.pulses.size());
    std::copy_n(pattern.begin(), record.count, record.pulses.begin());
    m_Next = (m_Next + 1) % m_Records.size();
    m_Size = std::min(m_Size + 1, m_Records.size());
    ++m_TotalAdded;
}

void HapticHistory::Clear() {
    // The slots and m_TotalAdded stay as they are.
    m_Next = 0;
    m_Size = 0;
}

const HapticRecord& HapticHistory::At(const std::size_t index) const {
    if (index >= m_Size) throw std::out_of_range("haptic history index");
    // The slot count is added first so the unsigned subtraction cannot wrap. With 4 full slots and
    // m_Next 1, the oldest is slot 1 and index 3 lands on slot 0.
    const std::size_t oldest = (m_Next + m_Records.size() - m_Size) % m_Records.size();
    return m_Records[(oldest + index) % m_Records.size()];
}

const HapticRecord* HapticHistory::GetNewest() const {
    return m_Size == 0 ? nullptr : &At(m_Size - 1);
}

}  // namespace engine
