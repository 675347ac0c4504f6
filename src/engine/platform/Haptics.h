#pragma once

#include <cstddef>
#include <span>

union SDL_Event;

namespace engine {

class HapticHistory;

// One pulse of a haptic pattern: vibrate at `intensity` (0..1) for `duration` seconds, then rest for
// `pause` seconds before the next pulse.
struct HapticPulse {
    float intensity = 0.0f;
    float duration = 0.0f;
    float pause = 0.0f;

    bool operator==(const HapticPulse&) const = default;
};

// Haptic feedback. Patterns are checked once here, for every implementation alike: intensities are
// clamped to 0..1, negative or non-finite times become 0, and only the first kMaxPulses pulses play.
// A new pattern replaces one still playing.
class IHaptics {
public:
    static constexpr std::size_t kMaxPulses = 16;

    virtual ~IHaptics() = default;

    void PlayPattern(std::span<const HapticPulse> pattern);
    void PlayPulse(float intensity, float duration);

    virtual void Stop() = 0;
    // Advances the pattern being played and the clock of the history; call once per frame with the
    // frame's real (unscaled) time.
    virtual void Update(double realDeltaSeconds) = 0;
    // Controller hot-plug; the app loop passes every SDL event it receives.
    virtual void HandleEvent(const SDL_Event& event) { (void)event; }
    // True while a device that can vibrate is attached.
    virtual bool HasDevice() const { return false; }
    // The patterns played most recently, for the debug overlay and tests.
    virtual const HapticHistory& GetHistory() const = 0;

protected:
    // Receives the checked pattern: 1..kMaxPulses pulses.
    virtual void OnPlay(std::span<const HapticPulse> pattern) = 0;
};

}  // namespace engine
