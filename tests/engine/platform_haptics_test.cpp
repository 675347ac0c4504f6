/*
 * Tests vibration patterns from the checks on their values to their timing, without needing a
 * device. The haptics objects record each pattern in a bounded history, stamped with a time that
 * moves only through Update. HapticSequencer turns a pattern into single pulses: Start sets the
 * pattern, and Advance calls back for each pulse that has become due. Time is passed in by the
 * tests, so the results do not depend on real time.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/HapticHistory.h"
#include "engine/platform/HapticSequencer.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/SdlHaptics.h"

namespace engine {
namespace {

TEST(RecordingHaptics, KeepsTheLastPatternsInOrderWithTheirTimes) {
    RecordingHaptics haptics(3);
    for (int i = 1; i <= 5; ++i) {
        // The clock moves before the pulse is played, so pulse i is stamped 0.5 * i. With room for
        // three, index 0 ends up as pulse 3, at 1.5 seconds and intensity 0.3.
        haptics.Update(0.5);
        haptics.PlayPulse(0.1f * static_cast<float>(i), 0.02f);
    }
    const HapticHistory& history = haptics.GetHistory();
    ASSERT_EQ(history.GetSize(), 3u);
    EXPECT_EQ(history.GetTotalAdded(), 5u);
    // The two oldest have been dropped; the ring holds patterns 3, 4, 5.
    for (std::size_t i = 0; i < 3; ++i) {
        const HapticRecord& record = history.At(i);
        EXPECT_DOUBLE_EQ(record.time, 0.5 * static_cast<double>(i + 3));
        ASSERT_EQ(record.GetPulses().size(), 1u);
        EXPECT_FLOAT_EQ(record.GetPulses()[0].intensity, 0.1f * static_cast<float>(i + 3));
    }
    EXPECT_EQ(history.GetNewest(), &history.At(2));
}

TEST(RecordingHaptics, RecordsWholePatterns) {
    RecordingHaptics haptics;
    const std::vector<HapticPulse> heartBeat = {{0.8f, 0.05f, 0.1f}, {0.5f, 0.05f, 0.6f}};
    haptics.PlayPattern(heartBeat);
    ASSERT_NE(haptics.GetHistory().GetNewest(), nullptr);
    const HapticRecord& record = *haptics.GetHistory().GetNewest();
    EXPECT_EQ(std::vector<HapticPulse>(record.GetPulses().begin(), record.GetPulses().end()), heartBeat);
    // The length includes the pause after the last pulse: 0.05 + 0.1 + 0.05 + 0.6 = 0.8.
    EXPECT_NEAR(record.GetLength(), 0.8, 1e-6);
}

TEST(RecordingHaptics, StartsEmptyAndIgnoresEmptyPatterns) {
    RecordingHaptics haptics;
    EXPECT_EQ(haptics.GetHistory().GetNewest(), nullptr);
    haptics.PlayPattern({});
    EXPECT_EQ(haptics.GetHistory().GetSize(), 0u);
    EXPECT_THROW(haptics.GetHistory().At(0), std::out_of_range);
}

TEST(HapticPatterns, AreCheckedBeforeAnyImplementationSeesThem) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        HapticPulse given;
        HapticPulse played;
    };
    // Intensity is limited to 0 to 1. Negative durations become 0, as does an infinite pause, and
    // NaN becomes 0 in all three fields. A NaN that got through would fail the comparison, since
    // it equals nothing.
    const Case cases[] = {
        {{0.5f, 0.1f, 0.2f}, {0.5f, 0.1f, 0.2f}},  {{1.5f, 0.1f, 0.0f}, {1.0f, 0.1f, 0.0f}},
        {{-0.2f, 0.1f, 0.0f}, {0.0f, 0.1f, 0.0f}}, {{kNaN, kNaN, kNaN}, {0.0f, 0.0f, 0.0f}},
        {{0.3f, -1.0f, kInf}, {0.3f, 0.0f, 0.0f}},
    };
    for (const auto& [given, played] : cases) {
        RecordingHaptics haptics;
        haptics.PlayPattern(std::vector<HapticPulse>{given});
        EXPECT_EQ(haptics.GetHistory().GetNewest()->GetPulses()[0], played)
            << given.intensity << " " << given.duration << " " << given.pause;
    }
}

TEST(HapticPatterns, LongPatternsAreCut) {
    RecordingHaptics haptics;
    // Five pulses too many: the pattern is still played, shortened to the limit, and not refused
    // as a whole.
    haptics.PlayPattern(std::vector<HapticPulse>(IHaptics::kMaxPulses + 5, HapticPulse{1.0f, 0.01f, 0.01f}));
    EXPECT_EQ(haptics.GetHistory().GetNewest()->GetPulses().size(), IHaptics::kMaxPulses);
}

TEST(HapticSequencer, StartsEachPulseAfterThePreviousPulseAndPause) {
    HapticSequencer sequencer;
    const std::vector<HapticPulse> pattern = {{1.0f, 0.1f, 0.05f}, {0.5f, 0.0f, 0.0f}, {0.2f, 0.1f, 0.0f}};
    sequencer.Start(pattern);
    std::vector<std::pair<double, float>> started;  // (time, intensity)
    double now = 0.0;
    // Reads `now` by reference at the moment of the callback. The loop raises it before calling
    // Advance, so a pulse is noted at the end of the frame in which it fell due.
    const auto record = [&](const HapticPulse& pulse) { started.emplace_back(now, pulse.intensity); };
    // Advancing by zero is enough to start the first pulse; Start has already made it due.
    sequencer.Advance(0.0, record);
    for (int frame = 0; frame < 20; ++frame) {
        now += 0.02;
        sequencer.Advance(0.02, record);
    }
    // Due at 0, 0.15 (seen in the frame at 0.16) and right after it, since the middle pulse has no length.
    ASSERT_EQ(started.size(), 3u);
    EXPECT_DOUBLE_EQ(started[0].first, 0.0);
    EXPECT_NEAR(started[1].first, 0.16, 1e-9);
    EXPECT_NEAR(started[2].first, 0.16, 1e-9);
    EXPECT_FLOAT_EQ(started[2].second, 0.2f);
    // The last pulse lasts 0.1 seconds from about 0.15, and the 20 frames reach 0.4, so the
    // pattern has run out.
    EXPECT_FALSE(sequencer.IsPlaying());
}

TEST(HapticSequencer, ANewPatternOrAStopEndsTheOldOne) {
    HapticSequencer sequencer;
    int started = 0;
    const auto count = [&](const HapticPulse&) { ++started; };
    sequencer.Start(std::vector<HapticPulse>(3, HapticPulse{1.0f, 0.1f, 0.1f}));
    sequencer.Advance(0.0, count);
    sequencer.Start(std::vector<HapticPulse>{HapticPulse{0.5f, 0.1f, 0.0f}});
    // One second would reach the second and third pulses of the old pattern, due at 0.2 and 0.4.
    // They must not be counted, because Start replaced that pattern.
    sequencer.Advance(1.0, count);
    EXPECT_EQ(started, 2) << "the first pulse of each pattern";
    sequencer.Start(std::vector<HapticPulse>(3, HapticPulse{1.0f, 0.1f, 0.1f}));
    // Stopped before the first Advance, so not even the opening pulse is reported.
    sequencer.Stop();
    sequencer.Advance(1.0, count);
    EXPECT_EQ(started, 2);
}

TEST(SdlHaptics, WithoutAControllerPatternsAreRecorded) {
    SdlHaptics haptics;
    if (haptics.HasDevice()) GTEST_SKIP() << "a game controller is attached to this machine";
    haptics.Update(1.0);
    const std::vector<HapticPulse> pattern = {{1.0f, 0.1f, 0.05f}, {0.5f, 0.1f, 0.0f}};
    haptics.PlayPattern(pattern);
    // 30 frames make half a second, longer than the 0.25 seconds of the pattern, so both pulses
    // fall due. The history still holds one record, because it stores patterns and not started
    // pulses.
    for (int frame = 0; frame < 30; ++frame) haptics.Update(1.0 / 60.0);
    haptics.Stop();
    ASSERT_EQ(haptics.GetHistory().GetSize(), 1u);
    // The stamp is the time at which the pattern was played; the later updates do not move it.
    EXPECT_DOUBLE_EQ(haptics.GetHistory().GetNewest()->time, 1.0);
    EXPECT_EQ(haptics.GetHistory().GetNewest()->GetPulses().size(), 2u);
}

}  // namespace
}  // namespace engine
