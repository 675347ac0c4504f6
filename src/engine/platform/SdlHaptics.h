#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/HapticHistory.h"
#include "engine/platform/HapticSequencer.h"
#include "engine/platform/Haptics.h"

struct _SDL_GameController;

namespace engine {

// Haptics on SDL: rumbles the first attached game controller (both motors at the pulse's intensity)
// and follows controllers being plugged in and out through HandleEvent. Without a controller the
// patterns are only recorded; they are recorded in either case, for the debug overlay.
// Starts SDL's game-controller subsystem at its first Update (the first frame, after the first picture
// is on screen: finding the controllers takes a few milliseconds) for the rest of its lifetime. Main
// thread only.
class SdlHaptics final : public IHaptics {
public:
    static constexpr std::size_t kHistoryCapacity = 32;

    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Stop() override;
    void Update(double realDeltaSeconds) override;
    void HandleEvent(const SDL_Event& event) override;
    bool HasDevice() const override { return m_Controller != nullptr; }
    const HapticHistory& GetHistory() const override { return m_History; }

protected:
    void OnPlay(std::span<const HapticPulse> pattern) override;

private:
    void StartSubsystem();
    void OpenFirstController();
    void OpenController(int deviceIndex);
    void CloseController();
    void StartPulse(const HapticPulse& pulse) const;

    HapticHistory m_History;
    double m_Clock = 0.0;
    bool m_SubsystemTried = false;
    bool m_SubsystemStarted = false;
    _SDL_GameController* m_Controller = nullptr;
    std::int32_t m_ControllerId = -1;
    HapticSequencer m_Sequencer;
};

}  // namespace engine
