/*
 * Each call to Process moves every delay line on by one sample: the oldest value is read at pos,
 * overwritten, and pos steps on, so the buffer length alone sets the delay. The lines keep their
 * state between calls, so samples must arrive in order and each channel needs its own Reverb.
 */
#include "Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sfx {

namespace {

// Line lengths in samples at 44.1 kHz (mutually prime-ish so the echoes do not pile up).
constexpr std::array<int, 8> kCombTuning = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassTuning = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kInputGain = 0.045;
constexpr double kAllpassFeedback = 0.5;

// At 48000 Hz a length of 1116 becomes 1215. The minimum of 1 keeps the modulo in Process from
// dividing by zero.
std::size_t Scaled(int samples, double sampleRate, bool right) {
    const double length = (samples + (right ? kStereoSpread : 0)) * sampleRate / 44100.0;
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(length)));
}

}  // namespace

// Feedback runs from 0.7 to 0.98, below 1 so that the tail dies out.
Reverb::Reverb(double room, double damp, double sampleRate, bool rightChannel)
    : m_Feedback(0.7 + 0.28 * std::clamp(room, 0.0, 1.0)), m_Damp(0.4 * std::clamp(damp, 0.0, 1.0)) {
    for (const int tuning : kCombTuning) {
        m_Combs.push_back(Line{std::vector<double>(Scaled(tuning, sampleRate, rightChannel), 0.0)});
    }
    for (const int tuning : kAllpassTuning) {
        m_Allpasses.push_back(Line{std::vector<double>(Scaled(tuning, sampleRate, rightChannel), 0.0)});
    }
}

double Reverb::Process(double x) {
    const double input = x * kInputGain;
    double sum = 0.0;
    for (Line& comb : m_Combs) {
        const double out = comb.buffer[comb.pos];
        comb.low = out * (1.0 - m_Damp) + comb.low * m_Damp;
        comb.buffer[comb.pos] = input + comb.low * m_Feedback;
        comb.pos = (comb.pos + 1) % comb.buffer.size();
        sum += out;
    }
    for (Line& allpass : m_Allpasses) {
        const double buffered = allpass.buffer[allpass.pos];
        allpass.buffer[allpass.pos] = sum + buffered * kAllpassFeedback;
        allpass.pos = (allpass.pos + 1) % allpass.buffer.size();
        sum = buffered - sum;
    }
    return sum;
}

}  // namespace sfx
