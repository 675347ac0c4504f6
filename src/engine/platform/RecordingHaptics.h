#pragma once

#include <cstddef>

#include "engine/platform/HapticHistory.h"
#include "engine/platform/Haptics.h"

namespace engine {

// Haptics without a device: keeps the last patterns played, stamped with its clock (the sum of the
// real time passed to Update), for tests and the debug overlay.
class RecordingHaptics final : public IHaptics {
public:
    static constexpr std::size_t kDefaultCapacity = 32;

    explicit RecordingHaptics(std::size_t capacity = kDefaultCapacity);

    void Stop() override;
    void Update(double realDeltaSeconds) override;
    const HapticHistory& GetHistory() const override { return m_History; }

    double GetClock() const { return m_Clock; }
    std::size_t GetStopCount() const { return m_StopCount; }

protected:
    void OnPlay(std::span<const HapticPulse> pattern) override;

private:
    HapticHistory m_History;
    double m_Clock = 0.0;
    std::size_t m_StopCount = 0;
};

}  // namespace engine
