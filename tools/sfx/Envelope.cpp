#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

// Falls from 1 at s = 0 to exactly 0 at s = 1 along an exponential curve, so decays and releases
// sound natural yet still land on their end points.
double Fall(double s) {
    constexpr double kSteepness = 4.6;
    const double floor = std::exp(-kSteepness);
    return (std::exp(-kSteepness * std::clamp(s, 0.0, 1.0)) - floor) / (1.0 - floor);
}

// Time for the exponential decay to reach -80 dB (4/3 of the -60 dB time).
constexpr double kRingOutFactor = 4.0 / 3.0;

}  // namespace

Envelope::Envelope(const EnvelopeSpec& spec, double gate) : m_Spec(spec), m_Gate(std::max(gate, 0.0)) {}

double Envelope::HeldLevel(double t) const {
    const EnvelopeSpec& s = m_Spec;
    if (t < s.attack) return t / s.attack;
    t -= s.attack;
    if (t < s.hold) return 1.0;
    t -= s.hold;
    if (s.kind == EnvelopeKind::Exponential) {
        return s.decay > 0.0 ? std::pow(10.0, -3.0 * t / s.decay) : 0.0;
    }
    if (t < s.decay) return s.sustain + (1.0 - s.sustain) * Fall(t / s.decay);
    return s.sustain;
}

double Envelope::At(double t) const {
    if (t < 0.0) return 0.0;
    if (t < m_Gate) return HeldLevel(t);
    const double sinceRelease = t - m_Gate;
    if (m_Spec.release <= 0.0 || sinceRelease >= m_Spec.release) return 0.0;
    return HeldLevel(m_Gate) * Fall(sinceRelease / m_Spec.release);
}

double Envelope::Length() const {
    const double released = m_Gate + m_Spec.release;
    if (m_Spec.kind == EnvelopeKind::Adsr) return released;
    const double ringOut = m_Spec.attack + m_Spec.hold + m_Spec.decay * kRingOutFactor;
    return std::min(ringOut, released);
}

}  // namespace sfx
