/*
 * Start copies a pattern, cut to what m_Pattern holds, and rewinds with no wait; Stop drops it by
 * zeroing the count.
 */
#include "engine/platform/HapticSequencer.h"

#include <algorithm>

namespace engine {

void HapticSequencer::Start(const std::span<const HapticPulse> pattern) {
    m_Count = std::min(pattern.size(), m_Pattern.size());
    std::copy_n(pattern.begin(), m_Count, m_Pattern.begin());
    m_Next = 0;
    m_UntilNext = 0.0;
}

void HapticSequencer::Stop() {
    m_Count = 0;
    m_Next = 0;
}

}  // namespace engine
