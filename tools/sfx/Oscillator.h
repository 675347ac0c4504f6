#pragma once

#include <cstdint>

#include "Random.h"

namespace sfx {

enum class Waveform { Sine, Square, Saw, Triangle, Noise, Click };

// One band-limited oscillator. Square and saw use PolyBLEP so bright sweeps do not alias. Noise is
// white when its frequency is 0, else sample-and-hold noise that picks a new value `freq` times a
// second (the grainy, crunchy kind). Click is white noise; the voice shapes it into a short burst.
class Oscillator {
public:
    Oscillator(Waveform wave, double pulseWidth, std::uint64_t seed, double startPhase);

    // Next sample at `freq` Hz; `phaseOffset` (in cycles) is the phase modulation of FM.
    double Next(double freq, double sampleRate, double phaseOffset = 0.0);

private:
    double Periodic(double phase, double increment) const;

    Waveform m_Wave;
    double m_PulseWidth;
    double m_Phase;
    double m_Held = 0.0;
    Random m_Random;
};

}  // namespace sfx
