/*
 * Plays sequences on a real Runtime, frame by frame, and compares the transform and the callbacks
 * with times worked out by hand. A test creates a Sequence, places tweens of the fixture's objects
 * in it before the first frame, and then moves the clock on with Run or Frames. Sample times count
 * from the creation of the sequence and so include its own delay, which Duration() leaves out.
 * Handles are still queried after their tween has ended, as the IsActive checks do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_test_support.h"

namespace engine {
namespace {

using TweenSequence = TweenFixture;

// Frames of 1/20 s keep the sample times exact enough for table checks.
constexpr float kStep = 0.05f;

// Append places a tween at the end, Join beside the one appended last, and Insert at a fixed time
// on the sequence's own clock.
TEST_F(TweenSequence, TimingWithIntervalsJoinInsertAndStartDelay) {
    // delay 0.5 | x 0->10 (1 s) | interval 0.5 | y 0->10 (1 s) joined by rotation 0->90 (0.5 s)
    //           | scale x 1->3 inserted at 0.25 for 0.5 s
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(tf, 10.0f, 1.0f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(TweenLocalPositionY(tf, 10.0f, 1.0f).SetEase(Ease::Linear))
        .Join(TweenLocalRotation(tf, 90.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, TweenScaleX(tf, 3.0f, 0.5f).SetEase(Ease::Linear))
        .SetDelay(0.5f);
    // 1 + 0.5 + 1 = 2.5: the joined and inserted tweens fit inside that span, and the sequence's
    // delay of 0.5 is not counted.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    struct Sample {
        float at;
        float x;
        float y;
        float rotation;
        float scaleX;
    };
    // Subtract the delay to get the time in the sequence. At 2.25 that is 1.75; y began at 1.5 and
    // is 0.25 in, so 2.5, while the rotation is halfway through its 0.5 s, so 45. At 1.0 it is
    // 0.5, halfway through the inserted scale, so 2. The last sample lies past the end at 3.0.
    const Sample samples[] = {
        {0.25f, 0.0f, 0.0f, 0.0f, 1.0f},   {0.75f, 2.5f, 0.0f, 0.0f, 1.0f},
        {1.0f, 5.0f, 0.0f, 0.0f, 2.0f},    {1.5f, 10.0f, 0.0f, 0.0f, 3.0f},
        {1.75f, 10.0f, 0.0f, 0.0f, 3.0f},  {2.25f, 10.0f, 2.5f, 45.0f, 3.0f},
        {2.75f, 10.0f, 7.5f, 90.0f, 3.0f}, {3.1f, 10.0f, 10.0f, 90.0f, 3.0f},
    };
    float now = 0.0f;
    for (const auto& sample : samples) {
        // Run advances by the difference from the previous sample. The times are multiples of
        // kStep, so whole frames hit them.
        Run(sample.at - now, kStep);
        now = sample.at;
        EXPECT_NEAR(tf.LocalPosition().x, sample.x, 1e-3f) << "at " << sample.at;
        EXPECT_NEAR(tf.LocalPosition().y, sample.y, 1e-3f) << "at " << sample.at;
        EXPECT_NEAR(tf.LocalRotation(), sample.rotation, 1e-3f) << "at " << sample.at;
        EXPECT_NEAR(tf.LocalScale().x, sample.scaleX, 1e-3f) << "at " << sample.at;
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, PrependIntervalAndNestedDelay) {
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(tf, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f))
        .PrependInterval(0.25f);
    // The delay of a nested tween counts here, unlike a sequence's own: 0.25 + 0.5 + 1 = 1.75.
    // Movement therefore begins at 0.75, and at 1.25 x is halfway.
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    Run(0.75f, kStep);
    EXPECT_NEAR(tf.LocalPosition().x, 0.0f, 1e-4f);
    Run(0.5f, kStep);
    EXPECT_NEAR(tf.LocalPosition().x, 5.0f, 1e-3f);
}

// The second tween must take its start when its turn comes. Had it taken the 1 that x held when
// the sequence was built, x at 0.75 would be halfway from 1 to -3, which is -1 and not 1.
TEST_F(TweenSequence, ChainedTweensOfOneValueReadTheirStartInTurn) {
    tf.SetLocalPosition({1.0f, 0.0f, 0.0f});
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(tf, 5.0f, 0.5f))
        .Append(TweenLocalPositionX(tf, -3.0f, 0.5f).SetEase(Ease::Linear));
    Run(0.75f, kStep);
    EXPECT_NEAR(tf.LocalPosition().x, 1.0f, 1e-3f);  // halfway from 5 to -3
    Run(0.5f, kStep);
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, -3.0f);
}

// Order follows the timeline, not the order of the calls: "quarter" is added after the tween but
// fires at 0.25, before "moved" at 0.5. Inserting it does not shift the append point, so "end"
// falls at 0.75. At equal times OnStart comes before a callback at 0, and OnComplete after one at
// the very end.
TEST_F(TweenSequence, CallbacksFireWhenCrossedAndCompletionOnce) {
    std::vector<std::string> log;
    Sequence s = Tweens().CreateSequence();
    s.AppendCallback([&] { log.push_back("begin"); })
        .Append(TweenLocalPositionX(tf, 1.0f, 0.5f).OnComplete([&] { log.push_back("moved"); }))
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("end"); })
        .OnStart([&] { log.push_back("start"); })
        .OnComplete([&] { log.push_back("complete"); });
    Run(1.0f, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "begin", "quarter", "moved", "end", "complete"}));
}

// The spin of type 4004: 0.2 s delay, +1800 degrees with in-out-quart over 7 s, 0.2 s pause; yoyo for ever.
TEST_F(TweenSequence, YoyoLoopsForEverGoingBackAndForth) {
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalRotation(tf, 1800.0f, 7.0f).SetEase(Ease::InOutQuart))
        .AppendInterval(0.2f)
        .SetDelay(0.2f)
        .SetLoops(-1, LoopType::Yoyo);
    struct Sample {
        float at;
        float rotation;
    };
    // A cycle lasts 7 + 0.2 = 7.2 s and the delay applies once, so cycles begin at 0.2, 7.4 and
    // 14.6. Going back, the pause comes first: 7.6 still shows 1800 and the middle is reached at
    // 7.6 + 3.5 = 11.1. At 15.0 the third cycle is 0.4 s in, where the ease gives 8 * (0.4 / 7)^4,
    // about 0.15 degrees, which is within the tolerance.
    const Sample samples[] = {
        {0.2f, 0.0f},    {3.7f, 900.0f}, {7.2f, 1800.0f}, {7.4f, 1800.0f}, {7.6f, 1800.0f},
        {11.1f, 900.0f}, {14.6f, 0.0f},  {15.0f, 0.0f},   {18.1f, 900.0f}, {21.6f, 1800.0f},
    };
    float now = 0.0f;
    for (const auto& sample : samples) {
        Run(sample.at - now, kStep);
        now = sample.at;
        EXPECT_NEAR(tf.LocalRotation(), sample.rotation, 0.5f) << "at " << sample.at;
    }
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenSequence, RestartLoopsRewindTheNestedTweens) {
    int steps = 0;
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(tf, 4.0f, 0.5f).SetEase(Ease::Linear))
        .Append(TweenLocalPositionY(tf, 4.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    // A cycle takes 1 s, so this stops 0.25 s into the second one, after y had reached 4 in the
    // first.
    Run(1.25f, kStep);
    // Second cycle, a quarter in: x back at 2 on its way again, y rewound to 0.
    EXPECT_NEAR(tf.LocalPosition().x, 2.0f, 1e-3f);
    EXPECT_NEAR(tf.LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(steps, 1);
    // Runs past the end at 3 s. The last cycle counts as a step too, and the targets stay on their
    // end values.
    Run(2.0f, kStep);
    EXPECT_EQ(tf.LocalPosition(), (Vec3{4.0f, 4.0f, 0.0f}));
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(s.IsActive());
}

// The dead-point arrow: a scale shake in a yoyo sequence with a pause, played for ever.
TEST_F(TweenSequence, ShakeInALoopingSequenceReturnsToItsBase) {
    tf.SetLocalScale({0.5f, 0.5f, 0.0f});
    Sequence s = Tweens().CreateSequence();
    // The delay and the loops may be set before the sequence is fully built: the interval appended
    // last still belongs to each cycle, making it 0.55 + 0.6 = 1.15 s.
    s.SetDelay(0.8f)
        .Append(ShakeScale(tf, 0.55f, 1.0f, 10, 90.0f).From())
        .SetLoops(-1, LoopType::Yoyo)
        .AppendInterval(0.6f);
    bool moved = false;
    // 200 frames of 0.05 s are 10 s; less the delay of 0.8 that is 9.2 s, or eight cycles.
    for (int i = 0; i < 200; ++i) {
        rt.Frame(kStep);
        moved = moved || tf.LocalScale() != Vec3{0.5f, 0.5f, 0.0f};
        const float inCycle = static_cast<float>(i + 1) * kStep - 0.8f;
        // During the pause of each cycle the scale rests on its base.
        const float phase = std::fmod(inCycle + 1e-3f, 1.15f);
        // Forward cycles have even numbers and pause from 0.55 to 1.15; the window from 0.6 to 1.1
        // keeps clear of both edges. Cycles going back pause at their start instead, so they are
        // skipped. The comparison below is exact: the shake must leave no remainder on the scale.
        if (inCycle > 0.0f && phase > 0.6f && phase < 1.1f && static_cast<int>(inCycle / 1.15f) % 2 == 0) {
            EXPECT_EQ(tf.LocalScale(), (Vec3{0.5f, 0.5f, 0.0f})) << "frame " << i;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenSequence, NestedTweensBelongToTheSequence) {
    Tween inner = TweenLocalPositionX(tf, 10.0f, 1.0f).SetEase(Ease::Linear);
    Sequence s = Tweens().CreateSequence();
    s.Append(inner);
    // The nested tween is no longer counted by itself, just the sequence that holds it.
    EXPECT_EQ(Tweens().ActiveCount(), 1);
    // Their own controls do nothing; the sequence drives them.
    inner.Kill();
    inner.Pause();
    inner.SetDelay(3.0f);
    EXPECT_TRUE(inner.IsActive());
    Run(0.5f, kStep);
    // Had the pause or the delay of 3 s taken hold, x would still be 0 here.
    EXPECT_NEAR(tf.LocalPosition().x, 5.0f, 1e-3f);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    // Killing stops the values where they are; x does not jump on to 10.
    Run(1.0f, kStep);
    EXPECT_NEAR(tf.LocalPosition().x, 5.0f, 1e-3f);
}

// One nested target is enough to end the whole sequence. The tween of the other object stops as
// well, so its x stays short of 1, and OnComplete does not run.
TEST_F(TweenSequence, KillingATargetKillsTheSequencesHoldingIt) {
    GameObject& other = rt.GetScene().CreateObject("Other");
    int completed = 0;
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(other.GetTransform(), 1.0f, 1.0f))
        .Join(TweenLocalRotation(tf, 90.0f, 1.0f))
        .OnComplete([&] { ++completed; });
    Run(0.5f, kStep);
    EXPECT_TRUE(IsTweening(tf));
    // The result counts the sequence as one.
    EXPECT_EQ(KillTweens(tf), 1);
    EXPECT_FALSE(s.IsActive());
    Run(1.0f, kStep);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(other.GetTransform().LocalPosition().x, 1.0f);
}

// The doomed object belongs to the second tween, whose turn would come at 1 s, yet its destruction
// at 0.25 s already ends the sequence. Both callbacks share one counter, so 0 means that neither
// completion nor kill was reported.
TEST_F(TweenSequence, DestroyedNestedTargetEndsTheSequenceQuietly) {
    GameObject& doomed = rt.GetScene().CreateObject("Doomed");
    int calls = 0;
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(tf, 1.0f, 1.0f))
        .Append(TweenLocalPositionX(doomed.GetTransform(), 1.0f, 1.0f))
        .OnComplete([&] { ++calls; })
        .OnKill([&] { ++calls; });
    Run(0.25f, kStep);
    rt.GetScene().Destroy(doomed);
    Run(0.25f, kStep);
    EXPECT_FALSE(s.IsActive());
    Run(2.0f, kStep);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenSequence, CompleteJumpsEveryNestedTweenToItsEnd) {
    int nestedCallbacks = 0;
    int completed = 0;
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(tf, 3.0f, 1.0f).OnComplete([&] { ++nestedCallbacks; }))
        .AppendCallback([&] { ++nestedCallbacks; })
        .Append(TweenLocalRotation(tf, 45.0f, 1.0f))
        .OnComplete([&] { ++completed; });
    Frames(2);
    // Two frames in, the second tween has not had its turn, but Complete still brings the rotation
    // to 45.
    s.Complete();
    EXPECT_FLOAT_EQ(tf.LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(tf.LocalRotation(), 45.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(nestedCallbacks, 0);
    EXPECT_FALSE(s.IsActive());
    // Asked to, the nested callbacks run on the way.
    Sequence t = Tweens().CreateSequence();
    t.Append(TweenLocalPositionX(tf, 6.0f, 1.0f).OnComplete([&] { ++nestedCallbacks; })).AppendCallback([&] {
        ++nestedCallbacks;
    });
    // This sequence has not played a single frame yet. The counter was still 0 after the first
    // one, so 2 means the tween's OnComplete and the appended callback ran once each.
    t.Complete(true);
    EXPECT_EQ(nestedCallbacks, 2);
}

TEST_F(TweenSequence, RestartRewindsAndPlaysAgain) {
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(tf, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(TweenLocalPositionY(tf, 2.0f, 0.5f).SetEase(Ease::Linear))
        .SetAutoKill(false);
    Run(0.75f, kStep);
    // At 0.75 x has arrived at 2 and y is halfway. Restart puts both back before the next frame,
    // as the check right after it shows; 0.25 s later x is halfway again and y still waits.
    s.Restart();
    EXPECT_EQ(tf.LocalPosition(), (Vec3{0.0f, 0.0f, 0.0f}));
    Run(0.25f, kStep);
    EXPECT_NEAR(tf.LocalPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(tf.LocalPosition().y, 0.0f, 1e-3f);
}

// The outer cycle is 0.5 + 1 = 1.5 s, and two of them as a yoyo finish at 3 s back on the start.
TEST_F(TweenSequence, SequenceInsideASequence) {
    Sequence inner = Tweens().CreateSequence();
    inner.Append(TweenLocalPositionX(tf, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(TweenLocalPositionY(tf, 1.0f, 0.5f).SetEase(Ease::Linear));
    Sequence outer = Tweens().CreateSequence();
    outer.AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);
    // Nothing can hold itself.
    inner.Append(outer);
    EXPECT_FLOAT_EQ(outer.Duration(false), 1.5f);
    // 1.25 less the interval of 0.5 is 0.75 in the inner sequence: x is done and y halfway.
    Run(1.25f, kStep);
    EXPECT_NEAR(tf.LocalPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(tf.LocalPosition().y, 0.5f, 1e-3f);
    // At 2.25 the outer sequence is 0.75 s back into its second cycle: the inner one a quarter in.
    Run(1.0f, kStep);
    EXPECT_NEAR(tf.LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(tf.LocalPosition().y, 0.0f, 1e-3f);
    Run(1.0f, kStep);
    EXPECT_EQ(tf.LocalPosition(), (Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenSequence, CannotBeExtendedOnceStarted) {
    Sequence s = Tweens().CreateSequence();
    s.Append(TweenLocalPositionX(tf, 1.0f, 0.5f));
    // One frame is enough to start the sequence and close it to additions; the duration stays 0.5
    // although a tween and an interval of 5 s are offered.
    Frames(1);
    Tween late = TweenLocalRotation(tf, 90.0f, 0.5f);
    s.Append(late).AppendInterval(5.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Run(0.6f, kStep);
    // The tween that could not be placed ran on its own.
    EXPECT_FLOAT_EQ(tf.LocalRotation(), 90.0f);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace engine
