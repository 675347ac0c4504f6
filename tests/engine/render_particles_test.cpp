/*
 * Drives a ParticleSystem through rendered frames and checks its live count, emission, ageing,
 * gravity, colours and drawing. Each test sets up its system through the fixture, starts it, steps
 * frames and then reads counts, positions or pixels. Since particles age only as frames pass, a
 * burst can be counted straight after Play.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "render_test_support.h"

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    render_test::RenderFixture fx{64, 64};

    // Configures the system while its object is still inactive. SetActive(true) comes last, so a
    // system that plays on enable already has its capacity, burst and lifetime.
    ParticleSystem& Make(int capacity, int burst, Vec2 lifetime, float rate = 0, bool playOnEnable = false) {
        GameObject& object = fx.GetScene().CreateObject("Sparks", nullptr, false);
        auto& ps = object.AddComponent<ParticleSystem>();
        ps.SetCapacity(capacity);
        ps.SetBurstCount(burst);
        ps.SetLifetime(lifetime);
        ps.SetRate(rate);
        ps.SetPlayOnEnable(playOnEnable);
        object.SetActive(true);
        return ps;
    }
    void Run(float seconds) {
        // Counts 60 frames to a second, and the 0.5f rounds to the nearest frame: 0.7 s is 42
        // frames.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) fx.Frame();
    }
};

TEST_F(ParticleTest, BurstCountsAreCappedByCapacity) {
    struct Case {
        int capacity;
        int burst;
        int alive;
    };
    for (const Case c : {Case{64, 20, 20}, Case{10, 20, 10}, Case{8, 0, 0}}) {
        ParticleSystem& ps = Make(c.capacity, c.burst, {1, 1});
        ps.Play();
        EXPECT_EQ(ps.AliveCount(), c.alive) << c.capacity << " / " << c.burst;
    }
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = Make(32, 12, {0.5f, 1.0f});
    ps.Play();
    Run(0.4f);
    EXPECT_EQ(ps.AliveCount(), 12);
    EXPECT_TRUE(ps.IsAlive());
    Run(0.7f);
    EXPECT_EQ(ps.AliveCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, RateEmitsOverTheDurationThenStops) {
    ParticleSystem& ps = Make(100, 0, {5, 5}, 30);
    ps.SetDuration(1.0f);
    ps.Play();
    // 30 a second for 0.5 s gives 15. After 1.5 s the count is 30, not 45, because emission lasts
    // 1 s, and the 5 s lifetime means none have died.
    Run(0.5f);
    EXPECT_NEAR(ps.AliveCount(), 15, 1);
    Run(1.0f);
    EXPECT_NEAR(ps.AliveCount(), 30, 1);
    EXPECT_FALSE(ps.IsEmitting());
}

TEST_F(ParticleTest, LoopingBurstsAgainEveryDuration) {
    ParticleSystem& ps = Make(100, 5, {10, 10});
    ps.SetLooping(true);
    ps.SetDuration(0.5f);
    ps.Play();
    // Bursts of 5 fall at 0, 0.5 and 1.0 s, which makes 15. A plain Stop keeps those particles
    // alive but prevents further bursts; Stop(true) removes them too.
    Run(1.1f);
    EXPECT_EQ(ps.AliveCount(), 15);
    ps.Stop();
    Run(1.0f);
    EXPECT_EQ(ps.AliveCount(), 15);
    ps.Stop(true);
    EXPECT_EQ(ps.AliveCount(), 0);
}

TEST_F(ParticleTest, PlaysOnEnableAndFallsWithGravityOnScaledTime) {
    ParticleSystem& ps = Make(4, 1, {10, 10}, 0, true);
    EXPECT_EQ(ps.AliveCount(), 1);
    ps.SetGravity(10);
    ps.SetStartSpeed({0, 0});
    // Replaces the particle emitted on enabling, which was born before the start speed was set to
    // zero.
    ps.Stop(true);
    ps.Play();
    fx.Rt().GetTime().SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(ps.ParticleAt(0).position.y, 0.0f);
    fx.Rt().GetTime().SetTimeScale(1.0f);
    Run(0.5f);
    EXPECT_LT(ps.ParticleAt(0).position.y, -0.5f);
}

TEST_F(ParticleTest, ColourOverLifeFollowsTheGradient) {
    ParticleSystem& ps = Make(4, 0, {1, 1});
    // The keys are given out of order on purpose; at 0.25 the result must still lie halfway
    // between red and green.
    ps.SetColorOverLife({{1.0f, Color(0, 0, 1, 0)}, {0.0f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}});
    struct Case {
        float t;
        Color expected;
    };
    for (const Case c : {Case{0, {1, 0, 0, 1}}, Case{0.25f, {0.5f, 0.5f, 0, 1}}, Case{0.5f, {0, 1, 0, 1}},
                         Case{0.75f, {0, 0.5f, 0.5f, 0.5f}}, Case{1, {0, 0, 1, 0}}}) {
        const Color got = ps.ColorAt(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.t;
    }
}

TEST_F(ParticleTest, DrawsParticlesAsSquaresWithoutASprite) {
    ParticleSystem& ps = Make(4, 1, {10, 10});
    ps.SetStartSpeed({0, 0});
    ps.SetStartSize({3, 3});
    ps.Play();
    fx.Frame();
    EXPECT_GT(fx.Pixel(32, 32).r, 240);
    EXPECT_GT(fx.Pixel(32, 32).g, 240);
}

}  // namespace
}  // namespace engine
