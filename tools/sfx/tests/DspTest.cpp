/*
 * Tests the filters, oscillators and sweeps by feeding them known input and measuring what comes
 * out. Filters are driven with sines and judged by their settled peak, oscillators by their mean,
 * peak and rate of change. Sweeps are compared with values worked out by hand. Audio here is one
 * sample per call, so each object carries its state through a loop and every measurement starts
 * with a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Oscillator.h"
#include "Sweep.h"

namespace sfx {
namespace {

constexpr double kRate = 44100.0;

// Steady-state gain (dB) of a filter for a sine of `freq`.
double GainDb(FilterType type, double cutoff, double q, double freq) {
    Biquad filter;
    filter.Set(type, cutoff, q, 0.0, kRate);
    double peak = 0.0;
    const int frames = static_cast<int>(kRate * 0.5);
    for (int n = 0; n < frames; ++n) {
        const double y = filter.Process(std::sin(2.0 * std::numbers::pi * freq * n / kRate));
        // The input has amplitude 1, so the output peak is the gain itself: 0.5 would be about -6
        // dB. The first half of the 22050 frames is left out because the filter is still settling.
        if (n > frames / 2) peak = std::max(peak, std::abs(y));
    }
    return 20.0 * std::log10(peak);
}

// The bounds follow the filter slopes. A second-order lowpass is 3 dB down at its cutoff and about
// 40 dB down a decade above it. The first-order types lose only 6 dB an octave, so Lowpass1 three
// octaves up, at 8 kHz, is near -18 dB.
TEST(DspTest, FiltersPassAndStopWhereTheyShould) {
    struct Case {
        FilterType type;
        double freq;
        double minDb;
        double maxDb;
    };
    // Cutoff 1 kHz, Butterworth Q.
    const Case cases[] = {
        {FilterType::Lowpass, 100.0, -0.2, 0.2},  {FilterType::Lowpass, 1000.0, -3.5, -2.5},
        {FilterType::Lowpass, 10000.0, -60, -38}, {FilterType::Highpass, 10000.0, -0.2, 0.2},
        {FilterType::Highpass, 100.0, -60, -38},  {FilterType::Bandpass, 1000.0, -0.2, 0.2},
        {FilterType::Bandpass, 100.0, -30, -15},  {FilterType::Lowpass1, 100.0, -0.2, 0.1},
        {FilterType::Lowpass1, 8000.0, -19, -12}, {FilterType::Highpass1, 8000.0, -0.3, 0.1},
        {FilterType::Highpass1, 50.0, -30, -20},
    };
    for (const Case& c : cases) {
        const double db = GainDb(c.type, 1000.0, 0.707, c.freq);
        EXPECT_GE(db, c.minDb) << static_cast<int>(c.type) << " at " << c.freq;
        EXPECT_LE(db, c.maxDb) << static_cast<int>(c.type) << " at " << c.freq;
    }
}

// GainDb passes a gain of 0 dB, so the boosted case needs a loop of its own. A boost of 6 dB
// should bring the unit sine to a peak of about 2.
TEST(DspTest, PeakFilterBoostsItsBandOnly) {
    Biquad peak;
    EXPECT_NEAR(GainDb(FilterType::Peak, 1000.0, 1.0, 1000.0), 0.0, 0.1);  // 0 dB gain does nothing
    peak.Set(FilterType::Peak, 1000.0, 1.0, 6.0, kRate);
    double top = 0.0;
    for (int n = 0; n < 44100; ++n) {
        const double y = peak.Process(std::sin(2.0 * std::numbers::pi * 1000.0 * n / kRate));
        if (n > 22050) top = std::max(top, std::abs(y));
    }
    EXPECT_NEAR(20.0 * std::log10(top), 6.0, 0.2);
}

TEST(DspTest, PeriodicWavesAreFreeOfDcAndWithinFullScale) {
    for (const Waveform wave : {Waveform::Sine, Waveform::Saw, Waveform::Triangle, Waveform::Square}) {
        for (const double width : {0.5, 0.2}) {
            Oscillator osc(wave, width, 1, 0.0);
            double sum = 0.0, peak = 0.0;
            const int frames = 44100;  // 440 whole cycles
            // At 441 Hz a cycle is exactly 100 samples, so the run holds whole cycles and a wave
            // without DC averages to zero.
            for (int n = 0; n < frames; ++n) {
                const double x = osc.Next(441.0, kRate);
                sum += x;
                peak = std::max(peak, std::abs(x));
            }
            EXPECT_NEAR(sum / frames, 0.0, 0.01) << static_cast<int>(wave) << " width " << width;
            // The bound is above 1 because of narrow pulses: a wave at +1 for 0.2 of its cycle and
            // -1 otherwise averages -0.6, and with that mean removed its top sits at 1.6.
            EXPECT_LE(peak, 1.8) << static_cast<int>(wave);
        }
    }
}

// One second at 1000 Hz should give about 1000 new values, each held for some 44 samples. Held
// values repeat exactly, so plain inequality is enough to count the steps.
TEST(DspTest, SampleAndHoldNoiseChangesAtItsRate) {
    Oscillator noise(Waveform::Noise, 0.5, 9, 0.0);
    int changes = 0;
    double previous = noise.Next(1000.0, kRate);
    for (int n = 1; n < 44100; ++n) {
        const double x = noise.Next(1000.0, kRate);
        changes += x != previous;
        previous = x;
    }
    EXPECT_NEAR(changes, 1000, 2);
}

TEST(DspTest, SweepsGlideInPitchThenHold) {
    const Sweep exp{100.0, 400.0, 1.0, SweepCurve::Exponential};
    EXPECT_DOUBLE_EQ(exp.At(0.0), 100.0);
    EXPECT_NEAR(exp.At(0.5), 200.0, 1e-9);  // half way in time is one octave of two
    EXPECT_DOUBLE_EQ(exp.At(2.0), 400.0);
    const Sweep linear{100.0, 400.0, 1.0, SweepCurve::Linear};
    EXPECT_NEAR(linear.At(0.5), 250.0, 1e-9);
    // The ratio to a target of 0 cannot be raised to a power usefully, so the straight line is
    // expected: half way from 100 to 0 is 50.
    const Sweep toZero{100.0, 0.0, 1.0, SweepCurve::Exponential};  // no exponential path to 0
    EXPECT_NEAR(toZero.At(0.5), 50.0, 1e-9);
}

}  // namespace
}  // namespace sfx
