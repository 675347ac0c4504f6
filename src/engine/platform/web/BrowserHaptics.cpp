#include "engine/platform/web/BrowserHaptics.h"

#include <emscripten.h>

#include <array>
#include <cmath>

namespace engine {

namespace {

int Milliseconds(float seconds) {
    return static_cast<int>(std::lround(seconds * 1000.0f));
}

}  // namespace

BrowserHaptics::BrowserHaptics()
    : m_History(kHistoryCapacity),
      m_CanVibrate(EM_ASM_INT({ return 'vibrate' in navigator ? 1 : 0; }) != 0) {}

void BrowserHaptics::Stop() {
    if (m_CanVibrate) EM_ASM({ navigator.vibrate(0); });
}

void BrowserHaptics::Update(const double realDeltaSeconds) {
    if (realDeltaSeconds > 0.0) m_Clock += realDeltaSeconds;
}

void BrowserHaptics::OnPlay(const std::span<const HapticPulse> pattern) {
    m_History.Add(m_Clock, pattern);
    if (!m_CanVibrate) return;
    // navigator.vibrate takes alternating on and off times; a silent pulse only rests.
    std::array<int, 2 * kMaxPulses + 2> times{};
    std::size_t count = 0;
    int rest = 0;
    for (const HapticPulse& pulse : pattern) {
        const int on = pulse.intensity > 0.0f ? Milliseconds(pulse.duration) : 0;
        if (on == 0) {
            rest += Milliseconds(pulse.duration) + Milliseconds(pulse.pause);
            continue;
        }
        if (count > 0) {
            times[count++] = rest;
        } else if (rest > 0) {
            times[count++] = 0;  // the pattern opens with a rest
            times[count++] = rest;
        }
        times[count++] = on;
        rest = Milliseconds(pulse.pause);
    }
    if (count == 0) return;
    // Browsers refuse (and log) a vibration before the player's first tap on the page; the bot plays
    // without one.
    EM_ASM(
        {
            if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
            navigator.vibrate(Array.from(HEAP32.subarray($0 >> 2, ($0 >> 2) + $1)));
        },
        times.data(), static_cast<int>(count));
}

}  // namespace engine
