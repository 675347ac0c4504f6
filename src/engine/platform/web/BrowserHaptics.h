#pragma once

#include <cstddef>

#include "engine/platform/HapticHistory.h"
#include "engine/platform/Haptics.h"

namespace engine {

// Haptics in the browser: the Vibration API (navigator.vibrate) where the browser has it, which is on
// or off, so a pulse of any intensity above zero vibrates for its duration. Patterns are recorded in
// either case, for the debug overlay.
class BrowserHaptics final : public IHaptics {
public:
    static constexpr std::size_t kHistoryCapacity = 32;

    BrowserHaptics();

    void Stop() override;
    void Update(double realDeltaSeconds) override;
    bool HasDevice() const override { return m_CanVibrate; }
    const HapticHistory& GetHistory() const override { return m_History; }

protected:
    void OnPlay(std::span<const HapticPulse> pattern) override;

private:
    HapticHistory m_History;
    double m_Clock = 0.0;
    bool m_CanVibrate = false;
};

}  // namespace engine
