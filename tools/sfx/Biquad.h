#pragma once

namespace sfx {

// Lowpass1 and Highpass1 are gentle one-pole (6 dB/octave) filters; the others are the 12 dB/octave
// biquads of the audio EQ cookbook. Bandpass has 0 dB gain at its centre; Peak boosts or cuts a band.
enum class FilterType { Lowpass, Highpass, Bandpass, Peak, Lowpass1, Highpass1 };

class Biquad {
public:
    void Set(FilterType type, double freq, double q, double gainDb, double sampleRate);
    double Process(double x);

private:
    double m_B0 = 1.0, m_B1 = 0.0, m_B2 = 0.0, m_A1 = 0.0, m_A2 = 0.0;
    double m_Z1 = 0.0, m_Z2 = 0.0;
};

}  // namespace sfx
