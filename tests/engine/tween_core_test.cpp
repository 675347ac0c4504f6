/*
 * Runs tweens on a real runtime, frame by frame, and checks the values they write, the state of
 * their handles and the callbacks they call. A test builds a tween with chained settings, advances
 * time, then reads the transform or variable the tween drives. The runtime, object and transform
 * come from the fixture, while tests that need a fresh clock for each case build a local runtime.
 * Many runs go slightly past the nominal end, for example 0.55 s for a tween of 0.5 s, so that
 * rounding in the frame times cannot leave it one frame short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "tween_test_support.h"

namespace engine {
namespace {

using TweenCore = TweenFixture;

TEST_F(TweenCore, MovesFromTheCurrentValueReadWhenItStarts) {
    tf.SetLocalPosition({1.0f, 2.0f, 3.0f});
    Tween t = TweenLocalPosition(tf, {5.0f, 6.0f, 3.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // The start is read after the delay, so a move during the delay is picked up.
    Run(0.25f);
    tf.SetLocalPosition({3.0f, 2.0f, 3.0f});
    Run(0.25f + 0.5f);
    // The delay ended with the object at (3, 2), so half way to (5, 6) is (4, 4). A start read at
    // creation would give x = 3.
    EXPECT_NEAR(tf.LocalPosition().x, 4.0f, 1e-3f);
    EXPECT_NEAR(tf.LocalPosition().y, 4.0f, 1e-3f);
    Run(0.55f);
    EXPECT_EQ(tf.LocalPosition(), (Vec3{5.0f, 6.0f, 3.0f}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCore, FromAndRelativeValues) {
    struct Case {
        const char* name;
        float current;
        float given;
        bool relative;
        int from;  // 0 none, 1 From(), 2 From(value)
        float fromValue;
        float expectedAtOnce;
        float expectedEnd;
    };
    const Case cases[] = {
        {"to", 2.0f, 10.0f, false, 0, 0.0f, 2.0f, 10.0f},
        {"relative to", 2.0f, 10.0f, true, 0, 0.0f, 2.0f, 12.0f},
        {"from the end back to current", 2.0f, 10.0f, false, 1, 0.0f, 10.0f, 2.0f},
        {"relative from", 2.0f, 10.0f, true, 1, 0.0f, 12.0f, 2.0f},
        {"from a value to the end", 2.0f, 10.0f, false, 2, -4.0f, -4.0f, 10.0f},
        {"from a value, relative end", 2.0f, 10.0f, true, 2, -4.0f, -4.0f, 6.0f},
    };
    for (const auto& c : cases) {
        tf.SetLocalRotation(c.current);
        Tween t = TweenLocalRotation(tf, c.given, 1.0f);
        // Set before From here, so the value From writes at once already includes it: 2 + 10 = 12,
        // which then runs back to 2. With From(-4) the relative end counts from that value, not
        // from the current 2, and is -4 + 10 = 6.
        if (c.relative) t.SetRelative();
        if (c.from == 1) t.From();
        if (c.from == 2) t.From(c.fromValue);
        // No frame has run yet: both forms of From write their start value immediately, while the
        // other tweens leave the current value alone.
        EXPECT_FLOAT_EQ(tf.LocalRotation(), c.expectedAtOnce) << c.name;
        Run(1.05f);
        EXPECT_FLOAT_EQ(tf.LocalRotation(), c.expectedEnd) << c.name;
    }
}

TEST_F(TweenCore, UniformFromOnVectorTweens) {
    tf.SetLocalScale({2.0f, 3.0f, 1.0f});
    // A single number fills all three components, both for the target and for From, so the uneven
    // starting scale is overwritten at once.
    TweenScale(tf, 1.0f, 0.5f).From(0.0f);
    EXPECT_EQ(tf.LocalScale(), (Vec3{0.0f, 0.0f, 0.0f}));
    Run(0.55f);
    EXPECT_EQ(tf.LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(TweenCore, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.5f, 5.0f},      {LoopType::Restart, 3, 2.25f, 2.5f},
        {LoopType::Yoyo, 3, 1.5f, 5.0f},         {LoopType::Yoyo, 3, 1.25f, 7.5f},
        {LoopType::Yoyo, 3, 2.25f, 2.5f},        {LoopType::Yoyo, 2, 3.0f, 0.0f},
        {LoopType::Yoyo, 3, 4.0f, 10.0f},        {LoopType::Incremental, 3, 1.5f, 15.0f},
        {LoopType::Incremental, 3, 4.0f, 30.0f}, {LoopType::Restart, -1, 10.25f, 2.5f},
    };
    // Some rows traced: yoyo at 1.25 is a quarter of the way back, 10 - 2.5 = 7.5; incremental at
    // 1.5 begins its second cycle at 10 and reaches 15; two yoyo cycles end at 0; an endless
    // restart at 10.25 is a quarter into its cycle, 2.5.
    for (const auto& c : cases) {
        Runtime local({});
        Transform& t = local.GetScene().CreateObject("L").GetTransform();
        TweenLocalRotation(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // Adding a half rounds to the nearest frame count. A quotient just below a whole number
        // would otherwise be cut to one frame too few.
        const int frames = static_cast<int>(c.at / 0.05f + 0.5f);
        for (int i = 0; i < frames; ++i) local.Frame(0.05f);
        EXPECT_NEAR(t.LocalRotation(), c.expected, 1e-3f)
            << "loop type " << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
    }
}

// Going back, a yoyo plays its ease backwards: at 1.5 cycles it is where it was at 0.5.
TEST_F(TweenCore, YoyoMirrorsItsEase) {
    Tween t = TweenLocalRotation(tf, 100.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Run(0.5f, 0.05f);
    const float there = tf.LocalRotation();
    EXPECT_NEAR(there, 75.0f, 1e-3f);  // out-quad, the default ease
    // Out-quad at the middle is 1 - 0.5 * 0.5 = 0.75, hence 75 on the way there. Easing the way
    // back afresh would give 25 at this point instead of 75.
    Run(1.0f, 0.05f);
    EXPECT_NEAR(tf.LocalRotation(), there, 1e-3f);
    EXPECT_EQ(t.CompletedLoops(), 1);
}

TEST_F(TweenCore, RotationTurnsTheFullAngle) {
    TweenLocalRotation(tf, 720.0f, 2.0f).SetEase(Ease::Linear);
    Run(1.0f);
    EXPECT_NEAR(tf.LocalRotation(), 360.0f, 1e-2f);
    Run(1.05f);
    EXPECT_FLOAT_EQ(tf.LocalRotation(), 720.0f);
    // And back down past zero, not the short way round.
    TweenLocalRotation(tf, -90.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // From 720 to -90 is a span of 810 degrees, so the middle is 720 - 405 = 315.
    EXPECT_NEAR(tf.LocalRotation(), 315.0f, 1e-2f);
}

TEST_F(TweenCore, AxisTweensLeaveTheOtherAxesAlone) {
    tf.SetLocalPosition({1.0f, 2.0f, 3.0f});
    tf.SetLocalScale({1.0f, 1.0f, 1.0f});
    // The X and Y tweens run at the same time on one position, so each must write just its own
    // axis; writing a whole vector would undo the other's work.
    TweenLocalPositionX(tf, 5.0f, 0.5f);
    TweenLocalPositionY(tf, -5.0f, 0.5f);
    TweenScaleY(tf, 4.0f, 0.5f);
    Run(0.55f);
    EXPECT_EQ(tf.LocalPosition(), (Vec3{5.0f, -5.0f, 3.0f}));
    EXPECT_EQ(tf.LocalScale(), (Vec3{1.0f, 4.0f, 1.0f}));
}

TEST_F(TweenCore, WorldPositionOfAChild) {
    GameObject& parent = rt.GetScene().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    // Passing false keeps the local pose rather than the world pose, so the child moves along with
    // its new parent.
    object.SetParent(&parent, false);
    TweenPosition(tf, {12.0f, 4.0f, 0.0f}, 0.5f);
    // Runs from 0 to 0 and must leave the parent's x at 10, or the child's local x would not come
    // out as 12 - 10 = 2.
    TweenPositionY(parent.GetTransform(), 0.0f, 0.5f);
    Run(0.55f);
    EXPECT_NEAR(tf.Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(tf.Position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(tf.LocalPosition().x, 2.0f, 1e-4f);
}

TEST_F(TweenCore, GetterSetterTweensOfEveryValueType) {
    float f = 0.0f;
    Vec2 v2{};
    Vec3 v3{};
    Color c = Color::Black();
    // The type of the end value decides what is interpolated. The lambdas hold references to the
    // locals above, which therefore have to outlive the tweens; the two runs below last longer
    // than the 0.5 s they need.
    Tweens().To([&] { return f; }, [&](float x) { f = x; }, 1.0f, 0.5f);
    Tweens().To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2.0f, 4.0f}, 0.5f).SetEase(Ease::Linear);
    Tweens().To([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{1.0f, 2.0f, 3.0f}, 0.5f);
    Tweens().To([&] { return c; }, [&](Color x) { c = x; }, Color(1.0f, 0.5f, 0.0f, 0.0f), 0.5f);
    Run(0.25f);
    // Checked half way because this tween is linear: half of (2, 4) is (1, 2). The others use the
    // default ease and are checked at their ends.
    EXPECT_NEAR(v2.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v2.y, 2.0f, 1e-4f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(f, 1.0f);
    EXPECT_EQ(v3, (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(c, Color(1.0f, 0.5f, 0.0f, 0.0f));
}

TEST_F(TweenCore, SnappingRoundsWrittenValues) {
    TweenLocalPositionX(tf, 10.0f, 1.0f).SetEase(Ease::Linear).SetSnapping();
    Run(0.38f);
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, std::round(tf.LocalPosition().x));
    // A linear tween to 10 stands at about 3.8 after 0.38 s, which is written as 4.
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 4.0f);
}

TEST_F(TweenCore, AuthoredCurveAsEase) {
    // Up to 1 at the middle and back to 0: a tween eased by it ends where it began.
    const AnimationCurve bump({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    TweenLocalPositionX(tf, 8.0f, 1.0f).SetEase(bump);
    Run(0.5f);
    EXPECT_NEAR(tf.LocalPosition().x, 8.0f, 0.05f);
    Run(0.55f);
    // Completing writes the value at the curve's end, which is 0, and not the target of 8.
    EXPECT_NEAR(tf.LocalPosition().x, 0.0f, 1e-4f);
}

TEST_F(TweenCore, CallbacksInOrderAndOnce) {
    std::vector<std::string> log;
    int updates = 0;
    Tween t = TweenLocalPositionX(tf, 1.0f, 0.1f)
                  .SetLoops(2)
                  .OnStart([&] { log.push_back("start"); })
                  .OnUpdate([&] { ++updates; })
                  .OnStepComplete([&] { log.push_back("step"); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    Run(0.5f);
    // A step is reported for each cycle, including the last, where it comes before the completion.
    // The kill follows because a finished tween is removed by default.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    EXPECT_NEAR(updates, 12, 1);  // 0.2 s of 1/60 frames
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCore, CompleteJumpsToTheEndAndCallsOnCompleteOnce) {
    int completed = 0;
    Tween t = TweenLocalPositionX(tf, 7.0f, 2.0f).SetDelay(1.0f).OnComplete([&] { ++completed; });
    Frames(3);
    // Called while the delay is still running: it skips both the delay and the movement and writes
    // the end value at once. The second call, on a dead tween, must not run the callback again.
    t.Complete();
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 7.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    Run(3.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenCore, CompleteOfAnEndlessLoopEndsItsCycle) {
    int completed = 0;
    Tween t = TweenLocalRotation(tf, 360.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++completed; });
    Run(2.5f);
    // An endless tween has no final value, so it is taken to the end of the cycle it is in, here
    // the third, and finishes there.
    t.Complete();
    EXPECT_FLOAT_EQ(tf.LocalRotation(), 360.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCore, KillStopsWhereItIsWithoutCompleting) {
    struct Case {
        bool complete;
        float expected;
        int completions;
    };
    // The -1 in the first case is not used: without completing, the position is compared with the
    // one read just before the kill.
    for (const Case c : {Case{false, -1.0f, 0}, Case{true, 10.0f, 1}}) {
        tf.SetLocalPosition({});
        int completed = 0;
        int killed = 0;
        Tween t =
            TweenLocalPositionX(tf, 10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        Run(0.5f);
        const float there = tf.LocalPosition().x;
        // With true the end value is written and the completion callback runs before the tween
        // goes. The kill callback runs once either way.
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        Run(1.0f);
        EXPECT_FLOAT_EQ(tf.LocalPosition().x, c.complete ? c.expected : there);
        EXPECT_EQ(completed, c.completions);
        EXPECT_EQ(killed, 1);
    }
}

TEST_F(TweenCore, KillByTargetLeavesOtherTargetsRunning) {
    GameObject& other = rt.GetScene().CreateObject("Other");
    int completed = 0;
    TweenLocalPositionX(tf, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    TweenLocalRotation(tf, 90.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween survivor = TweenLocalPositionX(other.GetTransform(), 10.0f, 1.0f);
    // A delayed call kept by the object itself, not by its transform: a different target.
    Tween call = Tweens().DelayedCall(5.0f, [] {}).SetTarget(object);
    Run(0.5f);
    const Vec3 where = tf.LocalPosition();
    const float angle = tf.LocalRotation();
    EXPECT_TRUE(IsTweening(tf));
    EXPECT_EQ(KillTweens(tf), 2);
    EXPECT_FALSE(IsTweening(tf));
    Run(1.0f);
    EXPECT_EQ(tf.LocalPosition(), where);
    EXPECT_FLOAT_EQ(tf.LocalRotation(), angle);
    EXPECT_EQ(completed, 0);
    // The survivor is inactive because it ran its full second and reached 10, not because the kill
    // touched it.
    EXPECT_FLOAT_EQ(other.GetTransform().LocalPosition().x, 10.0f);
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_TRUE(call.IsActive());
    EXPECT_EQ(KillTweens(object), 1);
    EXPECT_FALSE(call.IsActive());
}

// Holds the tweened value inside the component, so that the value goes away together with its
// object.
class Flag : public Component {
public:
    float value = 0.0f;
};

TEST_F(TweenCore, TweenOfADestroyedObjectDiesWithoutCompleting) {
    GameObject& doomed = rt.GetScene().CreateObject("Doomed");
    Flag& flag = doomed.AddComponent<Flag>();
    int calls = 0;
    Tween move = TweenLocalPositionX(doomed.GetTransform(), 10.0f, 1.0f).OnComplete([&] { ++calls; });
    // The getter and setter refer to the component directly, so they must not be called once it is
    // destroyed. Passing the component as the target ties the tween's life to it.
    Tween custom = TweenTo(
                       flag, [&flag] { return flag.value; }, [&flag](float v) { flag.value = v; }, 1.0f, 1.0f)
                       .OnComplete([&] { ++calls; })
                       .OnKill([&] { ++calls; });
    Tween call = Tweens().DelayedCall(0.5f, [&] { ++calls; }).SetTarget(flag);
    Run(0.25f);
    // Destruction is deferred to the end of a frame, so the test runs frames before looking at the
    // handles. Death by target is silent: not even the kill callback runs, and the call due at 0.5
    // s is dropped.
    rt.GetScene().Destroy(doomed);
    Frames(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_FALSE(call.IsActive());
    Run(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenCore, TimeScale) {
    struct Case {
        float scale;
        bool unscaled;
        float seconds;
        int expectedFrame;
    };
    const Case cases[] = {
        {1.0f, false, 1.0f, 60}, {0.3f, false, 1.0f, 200}, {0.3f, true, 1.0f, 60},
        {0.0f, true, 0.5f, 30},  {2.0f, false, 1.0f, 30},
    };
    for (const auto& c : cases) {
        // A fresh runtime starts the frame count anew for each case, so the count at completion is
        // the tween's length in frames. At scale 0.3 one second of tween time takes 1 / 0.3 = 3.33
        // real seconds, or 200 frames; on real time it stays 60.
        Runtime local({});
        local.GetTime().SetTimeScale(c.scale);
        Transform& t = local.GetScene().CreateObject("T").GetTransform();
        int doneAt = 0;
        TweenLocalPositionX(t, 1.0f, c.seconds).SetUpdate(c.unscaled).OnComplete([&] {
            doneAt = static_cast<int>(local.GetTime().FrameCount());
        });
        // The limit ends the loop if the tween does not finish; doneAt then stays 0 and the
        // expectation fails.
        for (int i = 0; i < 400 && doneAt == 0; ++i) local.Frame(1.0f / 60.0f);
        EXPECT_NEAR(doneAt, c.expectedFrame, 1) << "scale " << c.scale << (c.unscaled ? " real time" : "");
    }
}

TEST_F(TweenCore, DelayedCallRunsOnRealTimeWhileScaledTweensStand) {
    rt.GetTime().SetTimeScale(0.0f);
    int fired = 0;
    // Delayed calls use real time unless told otherwise, so this one fires although the time scale
    // is zero.
    Tween call = Tweens().DelayedCall(0.5f, [&] { ++fired; });
    Tween scaled = TweenLocalPositionX(tf, 1.0f, 0.1f);
    // The last argument puts this call on scaled time, which stands still. It adds 10 so that a
    // wrong firing can be told apart from the real-time one.
    Tween scaledCall = Tweens().DelayedCall(
        0.1f, [&] { fired += 10; }, false);
    Run(0.45f);
    EXPECT_EQ(fired, 0);
    Run(0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(call.IsActive());
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FLOAT_EQ(scaled.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 0.0f);
    EXPECT_TRUE(scaledCall.IsActive());
}

TEST_F(TweenCore, DelayedCallKilledByHandleNeverFires) {
    int fired = 0;
    Tween call = Tweens().DelayedCall(0.2f, [&] { ++fired; });
    Run(0.1f);
    call.Kill();
    Run(0.5f);
    EXPECT_EQ(fired, 0);
    // Completing a killed call must not fire it late either.
    call.Complete();
    EXPECT_EQ(fired, 0);
}

TEST_F(TweenCore, StaleHandlesAfterReuseAreNoOps) {
    Tween old = TweenLocalPositionX(tf, 1.0f, 0.1f);
    Run(0.2f);
    ASSERT_FALSE(old.IsActive());
    // Fill the pool well past the old record so it is certainly reused.
    std::vector<float> values(Tweens().PoolCapacity() + 10, 0.0f);
    std::vector<Tween> fresh;
    // Each tween keeps a reference to its own element, so the vector is sized beforehand and must
    // not grow while they run.
    for (float& v : values)
        fresh.push_back(
            Tweens().To([&v] { return v; }, [&v](float x) { v = x; }, 100.0f, 1.0f).SetEase(Ease::Linear));
    // Whatever is called through the old handle must neither revive its tween nor reach the new
    // one in the reused record. A mix-up would show below as a tween that is paused, restarted or
    // delayed, and so not at 50 half way to 100.
    old.Kill();
    old.Complete();
    old.Pause();
    old.SetDelay(5.0f).SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL() << "stale callback ran"; });
    old.Restart();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    for (const Tween& t : fresh) EXPECT_TRUE(t.IsPlaying());
    Run(0.5f);
    for (const float v : values) EXPECT_NEAR(v, 50.0f, 1e-3f);
    EXPECT_EQ(Tweens().ActiveCount(), static_cast<int>(fresh.size()));
    // Handles of a runtime that is gone are harmless too.
    Tween orphan;
    {
        // The runtime ends with this block while the handle lives on outside it. The handle must
        // then report an inactive tween and accept a kill without effect.
        Runtime local({});
        orphan = TweenLocalPositionX(local.GetScene().CreateObject("X").GetTransform(), 1.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    orphan.Kill();
    EXPECT_FALSE(orphan.IsActive());
}

TEST_F(TweenCore, PausePlayAndRestart) {
    // Without automatic killing the finished tween keeps its record, which is what lets Restart
    // work further down.
    Tween t = TweenLocalPositionX(tf, 10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Run(0.5f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Time passes but the paused tween stays at 5; Play then continues from there and does not
    // make up for the lost time.
    Run(0.5f);
    EXPECT_NEAR(tf.LocalPosition().x, 5.0f, 1e-3f);
    t.Play();
    Run(0.6f);
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 10.0f);
    // Finished but kept: still active, no longer playing, and it can play again from its start.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart writes the start value at once, before another frame, and counts elapsed time from
    // zero again.
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 0.0f);
    Run(0.25f);
    EXPECT_NEAR(tf.LocalPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenCore, ElapsedAndDurationWithLoops) {
    Tween t = TweenLocalPositionX(tf, 1.0f, 0.5f).SetLoops(3);
    // The plain duration covers all loops, 3 * 0.5 = 1.5, while false asks for a single cycle.
    // After 0.75 s one cycle is done and 0.25 s of the second has passed. An endless tween reports
    // infinity.
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    Run(0.75f, 0.05f);
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_TRUE(std::isinf(TweenLocalPositionX(tf, 1.0f, 0.5f).SetLoops(-1).Duration()));
}

TEST_F(TweenCore, ZeroDurationEndsAtItsFirstUpdate) {
    int completed = 0;
    // Without a duration, endless looping could not advance, so the tween ends once at its first
    // update. Creating it writes nothing, which is why x is still 0 before the frame.
    TweenLocalPositionX(tf, 3.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 3.0f);
    EXPECT_EQ(completed, 1);
    Tweens().DelayedCall(0.0f, [&] { ++completed; });
    Frames(1);
    EXPECT_EQ(completed, 2);
}

// A tween created during the frame's updates advances in that frame's tween phase; one created by a
// tween callback waits for the next frame.
class Starter : public Component {
public:
    Tween created;
    Tween chained;
    // Set by the test to choose the frame in which the tween is created, and cleared on use so
    // that just one is made.
    bool make = false;

protected:
    void Update() override {
        if (!make) return;
        make = false;
        created = TweenLocalPositionX(GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] {
            chained = TweenLocalPositionY(GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear);
        });
    }
};

TEST_F(TweenCore, FirstUpdateOfANewTween) {
    Starter& starter = object.AddComponent<Starter>();
    Frames(1);
    starter.make = true;
    // A step of 0.125 is exact in binary, so eight of them add up to exactly 1. The tween made in
    // this frame's Update already counts the frame as its first step.
    rt.Frame(0.125f);
    EXPECT_FLOAT_EQ(starter.created.Elapsed(), 0.125f);
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 0.125f);
    for (int i = 0; i < 7; ++i) rt.Frame(0.125f);
    EXPECT_FALSE(starter.created.IsActive());
    EXPECT_TRUE(starter.chained.IsActive());
    // The first tween finished in this frame and its callback created the second, which has not
    // advanced yet. It gets its first 0.125 in the next frame.
    EXPECT_FLOAT_EQ(starter.chained.Elapsed(), 0.0f);
    rt.Frame(0.125f);
    EXPECT_FLOAT_EQ(starter.chained.Elapsed(), 0.125f);
}

TEST_F(TweenCore, CallbacksMayKillRestartAndCreateTweens) {
    int restarts = 0;
    Tween t;
    // The callback refers to t itself, so the handle is declared first and filled in by the
    // assignment. Completions one and two restart the tween and the third leaves it finished but
    // kept, all within about 0.3 s of the 1 s run.
    t = TweenLocalPositionX(tf, 1.0f, 0.1f).SetAutoKill(false).OnComplete([&] {
        if (++restarts < 3) t.Restart();
    });
    Run(1.0f);
    EXPECT_EQ(restarts, 3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // A tween killing itself from its own update stops at once.
    int updates = 0;
    Tween self;
    // The kill comes from inside the tween's own update, so the update count must stay at 2 for
    // the rest of the run.
    self = TweenLocalPositionY(tf, 1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    Run(0.5f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenCore, KillAllAndKillById) {
    TweenLocalPositionX(tf, 1.0f, 1.0f).SetId(7);
    TweenLocalPositionY(tf, 1.0f, 1.0f).SetId(7);
    Tween other = TweenLocalRotation(tf, 1.0f, 1.0f).SetId(8);
    // Returns how many tweens were killed; the one with id 8 on the same transform goes on.
    EXPECT_EQ(Tweens().KillById(7), 2);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(other.Id(), 8u);
    Tweens().KillAll();
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenCore, ShakeEndsAtItsStartAndStaysWithinStrength) {
    struct Case {
        bool vector;
        Vec2 strength;
        int vibrato;
        float randomness;
        bool fadeOut;
        float duration;
    };
    const Case cases[] = {
        {false, {0.1f, 0.1f}, 1, 90.0f, true, 0.05f},  // the monster's hit shake
        {false, {1.0f, 1.0f}, 10, 90.0f, true, 0.55f},  {true, {2.0f, 0.5f}, 20, 45.0f, false, 1.0f},
        {false, {0.5f, 0.5f}, 30, 180.0f, false, 2.0f}, {true, {0.0f, 1.0f}, 10, 0.0f, true, 1.0f},
    };
    for (const auto& c : cases) {
        tf.SetLocalPosition({3.0f, -2.0f, 1.0f});
        const Vec3 start = tf.LocalPosition();
        // The strength is given either per axis or as one number for both, and the two forms have
        // different limits below.
        Tween t =
            c.vector ? ShakePosition(tf, c.duration, c.strength, c.vibrato, c.randomness, false, c.fadeOut)
                     : ShakePosition(tf, c.duration, c.strength.x, c.vibrato, c.randomness, false, c.fadeOut);
        float largest = 0.0f;
        while (t.IsActive()) {
            // Frames shorter than the usual 1/60 s sample the shake more closely, so peaks between
            // ordinary frames are checked too.
            rt.Frame(1.0f / 240.0f);
            const Vec3 p = tf.LocalPosition();
            const Vec2 offset{p.x - start.x, p.y - start.y};
            EXPECT_LE(std::abs(offset.x), c.strength.x + 1e-4f);
            EXPECT_LE(std::abs(offset.y), c.strength.y + 1e-4f);
            // A single strength limits the length of the whole offset. Per-axis strengths limit
            // each axis alone: (2, 0.5) allows a length of about 2.06, so the length is not
            // checked there.
            if (!c.vector) {
                EXPECT_LE(offset.Length(), c.strength.x + 1e-4f);
            }
            EXPECT_FLOAT_EQ(p.z, start.z);
            largest = std::max(largest, offset.Length());
        }
        // Compared exactly, so the shake has to finish on the start value itself and not merely
        // close to it.
        EXPECT_EQ(tf.LocalPosition(), start) << "vibrato " << c.vibrato;
        // A shake that did not move at all would pass the limits above, so some movement is
        // required as well.
        EXPECT_GT(largest, 0.0f) << "vibrato " << c.vibrato;
    }
}

TEST_F(TweenCore, ShakeScaleAroundTheScaleItStartsFrom) {
    tf.SetLocalScale({2.0f, 2.0f, 1.0f});
    Tween t = ShakeScale(tf, 0.55f, 1.0f, 10, 90.0f).SetDelay(0.2f);
    // Changed during the delay: the shake must take its centre when it starts, so it ends at 1 and
    // not at the 2 it was created with.
    tf.SetLocalScale({1.0f, 1.0f, 1.0f});
    bool moved = false;
    while (t.IsActive()) {
        rt.Frame(1.0f / 120.0f);
        moved = moved || tf.LocalScale() != Vec3{1.0f, 1.0f, 1.0f};
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(tf.LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(TweenCore, SnappedShakeWritesWholeNumbers) {
    tf.SetLocalPosition({10.0f, 10.0f, 0.0f});
    Tween t = ShakePosition(tf, 0.5f, 5.0f, 10, 90.0f, true);
    while (t.IsActive()) {
        rt.Frame(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(tf.LocalPosition().x, std::round(tf.LocalPosition().x));
        EXPECT_FLOAT_EQ(tf.LocalPosition().y, std::round(tf.LocalPosition().y));
    }
    // The start is a whole number already, so rounding does not keep the shake from returning to
    // it exactly.
    EXPECT_EQ(tf.LocalPosition(), (Vec3{10.0f, 10.0f, 0.0f}));
}

}  // namespace
}  // namespace engine
