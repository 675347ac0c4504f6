#pragma once

#include <limits>

namespace sfx {

enum class EnvelopeKind { Adsr, Exponential };

// Attack rises linearly from 0 to 1 and hold keeps 1. An ADSR then falls to `sustain` over `decay`
// and stays there while the gate is open; an exponential envelope falls by 60 dB every `decay`
// seconds. When the gate closes the level fades from wherever it is to 0 over `release`.
struct EnvelopeSpec {
    EnvelopeKind kind = EnvelopeKind::Exponential;
    double attack = 0.002;
    double hold = 0.0;
    double decay = 0.2;
    double sustain = 0.0;
    double release = 0.01;
};

class Envelope {
public:
    // `gate` is how long the note is held; infinity lets an exponential envelope ring out.
    Envelope(const EnvelopeSpec& spec, double gate);

    double At(double t) const;

    // Time after which the level is 0 (gate closed and released) or below -80 dB (ringing out).
    double Length() const;

private:
    double HeldLevel(double t) const;

    EnvelopeSpec m_Spec;
    double m_Gate;
};

inline constexpr double kOpenGate = std::numeric_limits<double>::infinity();

}  // namespace sfx
