#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/platform/Haptics.h"

namespace engine {

// Steps through a pattern in real time: each pulse is due when the previous pulse's duration and pause
// have passed. Holds the pattern in a fixed array, so playing never allocates.
class HapticSequencer {
public:
    // Replaces whatever was playing; the first pulse is due at once.
    void Start(std::span<const HapticPulse> pattern);
    void Stop();

    // Advances by `deltaSeconds` and calls `startPulse(const HapticPulse&)` for every pulse due by then,
    // in order.
    template <typename StartPulse>
    void Advance(const double deltaSeconds, StartPulse&& startPulse) {
        m_UntilNext -= deltaSeconds > 0.0 ? deltaSeconds : 0.0;
        while (m_Next < m_Count && m_UntilNext <= 0.0) {
            const HapticPulse& pulse = m_Pattern[m_Next++];
            startPulse(pulse);
            m_UntilNext += static_cast<double>(pulse.duration) + pulse.pause;
        }
    }

    bool IsPlaying() const { return m_Next < m_Count; }

private:
    std::array<HapticPulse, IHaptics::kMaxPulses> m_Pattern{};
    std::size_t m_Count = 0;
    std::size_t m_Next = 0;
    double m_UntilNext = 0.0;
};

}  // namespace engine
