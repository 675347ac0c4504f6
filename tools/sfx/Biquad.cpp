/*
 * Turns a filter type and its settings into coefficients, then filters one sample per call. Set
 * replaces the coefficients but leaves the two delay values alone, so a running filter can be
 * retuned without losing its state.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

void Biquad::Set(FilterType type, double freq, double q, double gainDb, double sampleRate) {
    // Keeps the frequency below half the sample rate, at most 21609 Hz for 44100.
    const double f = std::clamp(freq, 10.0, 0.49 * sampleRate);
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    if (type == FilterType::Lowpass1 || type == FilterType::Highpass1) {
        // The one-pole types zero the second-order terms so that Process serves them unchanged.
        // Their coefficients are already scaled, hence the early return.
        const double p = std::exp(-w);
        m_A1 = -p;
        m_A2 = 0.0;
        m_B2 = 0.0;
        if (type == FilterType::Lowpass1) {
            m_B0 = 1.0 - p;
            m_B1 = 0.0;
        } else {
            m_B0 = (1.0 + p) / 2.0;
            m_B1 = -(1.0 + p) / 2.0;
        }
        return;
    }
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    switch (type) {
        case FilterType::Lowpass:
            b0 = (1.0 - cosw) / 2.0, b1 = 1.0 - cosw, b2 = (1.0 - cosw) / 2.0;
            a0 = 1.0 + alpha, a1 = -2.0 * cosw, a2 = 1.0 - alpha;
            break;
        case FilterType::Highpass:
            b0 = (1.0 + cosw) / 2.0, b1 = -(1.0 + cosw), b2 = (1.0 + cosw) / 2.0;
            a0 = 1.0 + alpha, a1 = -2.0 * cosw, a2 = 1.0 - alpha;
            break;
        case FilterType::Bandpass:
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            a0 = 1.0 + alpha, a1 = -2.0 * cosw, a2 = 1.0 - alpha;
            break;
        case FilterType::Peak: {
            // Dividing by 40 gives the square root of the gain, since numerator and denominator
            // each contribute it once: 6 dB gives about 1.41, and 2.0 at the centre.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1.0 + alpha * a, b1 = -2.0 * cosw, b2 = 1.0 - alpha * a;
            a0 = 1.0 + alpha / a, a1 = -2.0 * cosw, a2 = 1.0 - alpha / a;
            break;
        }
        default:
            break;
    }
    m_B0 = b0 / a0, m_B1 = b1 / a0, m_B2 = b2 / a0, m_A1 = a1 / a0, m_A2 = a2 / a0;
}

double Biquad::Process(double x) {
    // Transposed direct form II: coefficients may change between samples (sweeps) without bursts.
    const double y = m_B0 * x + m_Z1;
    // Needs the old m_Z2, so it must run before the next line.
    m_Z1 = m_B1 * x - m_A1 * y + m_Z2;
    m_Z2 = m_B2 * x - m_A2 * y;
    return y;
}

}  // namespace sfx
