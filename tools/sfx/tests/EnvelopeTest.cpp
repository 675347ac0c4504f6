/*
 * Checks envelope levels at chosen times against values worked out from the spec. An Envelope is
 * built from a spec and a gate time, then asked for its level at any time and for its total
 * length. The tests cover both kinds, with the gate closing late, during the attack, or left open.
 */
#include "Envelope.h"

#include <gtest/gtest.h>

namespace sfx {
namespace {

// The 0.0 after the attack is the hold time, which these tests leave out.
EnvelopeSpec Adsr(double attack, double decay, double sustain, double release) {
    return EnvelopeSpec{EnvelopeKind::Adsr, attack, 0.0, decay, sustain, release};
}

struct PointCase {
    const char* what;
    double t;
    double level;
};

// The corners add up from the spec: the decay ends at 0.01 + 0.1 = 0.11, and the release ends at
// the gate plus 0.2, which is 0.7.
TEST(EnvelopeTest, AdsrPassesThroughItsCornerPoints) {
    const Envelope env(Adsr(0.01, 0.1, 0.5, 0.2), 0.5);
    const PointCase cases[] = {
        {"before the onset", -0.001, 0.0}, {"onset", 0.0, 0.0},          {"half way up", 0.005, 0.5},
        {"top of attack", 0.01, 1.0},      {"end of decay", 0.11, 0.5},  {"sustaining", 0.3, 0.5},
        {"gate closes", 0.5, 0.5},         {"end of release", 0.7, 0.0}, {"after the end", 1.0, 0.0},
    };
    for (const PointCase& c : cases) EXPECT_NEAR(env.At(c.t), c.level, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(env.Length(), 0.7);
}

TEST(EnvelopeTest, DecayAndReleaseFallMonotonically) {
    const Envelope env(Adsr(0.01, 0.1, 0.3, 0.2), 0.4);
    double previous = env.At(0.01);
    // The walk crosses the gate at 0.4 and the end of the release at 0.6, so a jump upwards at
    // either join would show. The small allowance is for rounding.
    for (double t = 0.011; t < 0.7; t += 0.001) {
        const double level = env.At(t);
        EXPECT_LE(level, previous + 1e-12) << "at " << t;
        previous = level;
    }
}

TEST(EnvelopeTest, ReleaseBeforeTheAttackEndsStartsFromTheLevelReached) {
    // A note shorter than its attack must fade from where it got to, not jump to full level.
    const Envelope env(Adsr(0.1, 0.1, 0.8, 0.05), 0.02);
    // The gate closes at 0.02 of a 0.1 s attack, so the level reached is 0.2; the release of 0.05
    // then ends at 0.07.
    EXPECT_NEAR(env.At(0.02 - 1e-9), 0.2, 1e-6);
    EXPECT_LE(env.At(0.02), 0.2 + 1e-9);
    EXPECT_LT(env.At(0.045), 0.2);
    EXPECT_EQ(env.At(0.07), 0.0);
}

TEST(EnvelopeTest, ExponentialFallsSixtyDecibelsPerDecayTime) {
    const EnvelopeSpec spec{EnvelopeKind::Exponential, 0.002, 0.01, 0.3, 0.0, 0.01};
    const Envelope env(spec, kOpenGate);
    EXPECT_EQ(env.At(0.0), 0.0);
    EXPECT_NEAR(env.At(0.002), 1.0, 1e-9);
    EXPECT_NEAR(env.At(0.012), 1.0, 1e-9);               // end of hold
    EXPECT_NEAR(env.At(0.012 + 0.3), 0.001, 1e-9);       // -60 dB
    EXPECT_NEAR(env.At(0.012 + 0.15), 0.0316228, 1e-6);  // -30 dB half way
    // 60 dB in 0.3 s makes 80 dB in 0.4 s. The release time of 0.01 does not lengthen a note with
    // an open gate.
    EXPECT_NEAR(env.Length(), 0.012 + 0.4, 1e-9);        // rung out at -80 dB
}

TEST(EnvelopeTest, ExponentialWithAGateFadesOutOverItsRelease) {
    const EnvelopeSpec spec{EnvelopeKind::Exponential, 0.0, 0.0, 1.0, 0.0, 0.02};
    const Envelope env(spec, 0.1);
    EXPECT_NEAR(env.At(0.0999), 0.5017, 1e-3);  // 0.1 s into a 1 s fall of 60 dB: -6 dB
    // Half way through the release about 0.091 of the gate level is left, near 0.046, so the fade
    // is curved and not a straight line.
    EXPECT_NEAR(env.At(0.11), 0.5017 * 0.091, 2e-3);
    EXPECT_NEAR(env.At(0.12), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(env.Length(), 0.12);
}

}  // namespace
}  // namespace sfx
