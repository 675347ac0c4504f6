/*
 * Checks how SpeakerBands divides the energy of a clip among four bands, using synthetic tones
 * whose right answer is known. Sines builds the clips, and the tests look at single tones, an
 * equal mix and silence. The band indices 0 to 3 run from low to high, with edges at 150 Hz, 1 kHz
 * and 4 kHz.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Analysis.h"

namespace sfx {
namespace {

// Each tone has amplitude 0.4, so a mix of two peaks at 0.8 at most and stays within full scale.
AudioBuffer Sines(std::initializer_list<double> freqs, double seconds = 0.5) {
    AudioBuffer buffer;
    const auto frames = static_cast<std::size_t>(seconds * buffer.sampleRate);
    buffer.samples.resize(frames);
    for (std::size_t n = 0; n < frames; ++n) {
        double sum = 0.0;
        for (const double f : freqs)
            sum += std::sin(2.0 * std::numbers::pi * f * static_cast<double>(n) / buffer.sampleRate);
        buffer.samples[n] = static_cast<float>(0.4 * sum);
    }
    return buffer;
}

TEST(AnalysisTest, SpeakerBandsPutATonesEnergyInItsBand) {
    struct Case {
        double freq;
        std::size_t band;
    };
    // The spectrum's bins are 21.5 Hz apart and a tone spreads over two either side: the tones near an
    // edge stay that far from it.
    const Case cases[] = {{60.0, 0},   {100.0, 0},  {200.0, 1},  {700.0, 1},
                          {1100.0, 2}, {3900.0, 2}, {4200.0, 3}, {9000.0, 3}};
    for (const Case& c : cases) {
        const auto shares = SpeakerBands(Sines({c.freq}));
        EXPECT_GT(shares[c.band], 0.95) << c.freq << " Hz";
    }
}

// Equal amplitudes carry equal power, hence half each. The tight sum shows that the shares are
// fractions of the total.
TEST(AnalysisTest, SpeakerBandsSplitAMixAndSumToOne) {
    const auto shares = SpeakerBands(Sines({100.0, 2000.0}));
    EXPECT_NEAR(shares[0], 0.5, 0.05);
    EXPECT_NEAR(shares[2], 0.5, 0.05);
    EXPECT_NEAR(shares[0] + shares[1] + shares[2] + shares[3], 1.0, 1e-9);
}

// With no energy the total is zero, and dividing by it would give NaN, which fails these
// comparisons. The empty buffer covers having no samples at all.
TEST(AnalysisTest, SilenceHasNoBands) {
    AudioBuffer silent;
    silent.samples.assign(4096, 0.0f);
    for (const double share : SpeakerBands(silent)) EXPECT_EQ(share, 0.0);
    for (const double share : SpeakerBands(AudioBuffer{})) EXPECT_EQ(share, 0.0);
}

}  // namespace
}  // namespace sfx
