/*
 * Cleans haptic patterns before device code sees them. A single pulse becomes a pattern of one, so
 * both entry points pass the same checks and end in OnPlay.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

float NonNegative(const float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// Tests for a finite value first because std::clamp would let NaN through. 1.5 becomes 1, while
// infinity becomes 0.
float UnitIntensity(const float intensity) {
    return std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void IHaptics::PlayPattern(const std::span<const HapticPulse> pattern) {
    // An empty pattern leaves the current one playing.
    if (pattern.empty()) return;
    if (pattern.size() > kMaxPulses) {
        spdlog::warn("Haptic pattern of {} pulses cut to {}", pattern.size(), kMaxPulses);
    }
    std::array<HapticPulse, kMaxPulses> checked;
    const std::size_t count = std::min(pattern.size(), kMaxPulses);
    for (std::size_t i = 0; i < count; ++i) {
        checked[i] = HapticPulse{UnitIntensity(pattern[i].intensity), NonNegative(pattern[i].duration),
                                 NonNegative(pattern[i].pause)};
    }
    // The span views a local array, so OnPlay must copy what it keeps.
    OnPlay(std::span<const HapticPulse>(checked.data(), count));
}

void IHaptics::PlayPulse(const float intensity, const float duration) {
    const HapticPulse pulse{intensity, duration, 0.0f};
    PlayPattern(std::span<const HapticPulse>(&pulse, 1));
}

}  // namespace engine
