/*
 * Produces one sample per call from a phase counted in cycles and kept in [0, 1). Next splits the
 * work: noise and click draw from the seeded generator, while the other waves go through Periodic
 * and then advance the phase. The same seed, start phase and calls give the same samples.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace sfx {

namespace {

// Polynomial band-limited step: smooths the jump of a saw or square across one sample either side.
double PolyBlep(double t, double dt) {
    // A zero frequency has no jump to smooth and would divide by zero below.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(Waveform wave, double pulseWidth, std::uint64_t seed, double startPhase)
    : m_Wave(wave), m_PulseWidth(pulseWidth), m_Phase(Wrap(startPhase)), m_Random(seed) {
    // Drawn in the body because m_Random is declared last and so is initialised after m_Held.
    m_Held = m_Random.NextSigned();
}

double Oscillator::Periodic(double phase, double increment) const {
    switch (m_Wave) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, increment);
        case Waveform::Square: {
            // A narrow pulse sits off centre; taking out its mean keeps it free of DC.
            const double naive = phase < m_PulseWidth ? 1.0 : -1.0;
            // A width of 0.25 has mean -0.5, so the levels become 1.5 and -0.5, which average to 0
            // over a cycle.
            const double mean = 2.0 * m_PulseWidth - 1.0;
            // The first correction smooths the rise at phase 0; the second is shifted to reach 0
            // at the pulse width, where the wave falls.
            return naive - mean + PolyBlep(phase, increment) -
                   PolyBlep(Wrap(phase + 1.0 - m_PulseWidth), increment);
        }
        case Waveform::Triangle:
            return 4.0 * std::abs(phase - 0.5) - 1.0;
        default:
            return 0.0;
    }
}

double Oscillator::Next(double freq, double sampleRate, double phaseOffset) {
    const double increment = std::abs(freq) / sampleRate;
    if (m_Wave == Waveform::Noise || m_Wave == Waveform::Click) {
        if (freq <= 0.0 || m_Wave == Waveform::Click) return m_Random.NextSigned();
        m_Phase += increment;
        if (m_Phase >= 1.0) {
            m_Phase = Wrap(m_Phase);
            m_Held = m_Random.NextSigned();
        }
        return m_Held;
    }
    // The offset shifts only the phase read here, so modulation never builds up in m_Phase.
    const double value = Periodic(Wrap(m_Phase + phaseOffset), increment);
    m_Phase = Wrap(m_Phase + increment);
    return value;
}

}  // namespace sfx
