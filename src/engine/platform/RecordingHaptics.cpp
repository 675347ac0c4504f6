/*
 * Records each pattern at the clock's current time; a stop only raises a counter and leaves the
 * history as it was.
 */
#include "engine/platform/RecordingHaptics.h"

namespace engine {

RecordingHaptics::RecordingHaptics(const std::size_t capacity) : m_History(capacity) {}

void RecordingHaptics::Stop() {
    ++m_StopCount;
}

void RecordingHaptics::Update(const double realDeltaSeconds) {
    // Negative steps are ignored, so the clock never runs back.
    if (realDeltaSeconds > 0.0) m_Clock += realDeltaSeconds;
}

void RecordingHaptics::OnPlay(const std::span<const HapticPulse> pattern) {
    m_History.Add(m_Clock, pattern);
}

}  // namespace engine
