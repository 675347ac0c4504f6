/*
 * Covers the text notation for music, from single note names through one pattern to a whole track
 * sequence. NoteFrequency turns a name into hertz, ParsePattern turns space-separated steps into
 * events, and ExpandSequence lays patterns end to end on one step count. Malformed text gives an
 * empty optional from the first and a PatternError from the other two.
 */
#include "Pattern.h"

#include <gtest/gtest.h>

#include "NoteName.h"

namespace sfx {
namespace {

TEST(NoteNameTest, EqualTemperamentFromA440) {
    struct Case {
        const char* name;
        double freq;
    };
    // Cb4 equals B3 because the octave number belongs to the letter before the flat is applied.
    // C-1 lies 69 semitones below A4: 440 / 2^(69/12) is 8.1758.
    const Case cases[] = {{"A4", 440.0},     {"A3", 220.0},    {"C4", 261.6256},  {"C#4", 277.1826},
                          {"Db4", 277.1826}, {"B3", 246.9417}, {"Cb4", 246.9417}, {"E1", 41.2034},
                          {"C-1", 8.1758},   {"G9", 12543.854}};
    for (const Case& c : cases) {
        const std::optional<double> freq = NoteFrequency(c.name);
        ASSERT_TRUE(freq) << c.name;
        EXPECT_NEAR(*freq, c.freq, 1e-3) << c.name;
    }
}

TEST(NoteNameTest, RejectsWhatIsNoNote) {
    // A name needs an upper-case letter and an octave, with nothing left over; both 10 and -2 are
    // refused as octaves.
    for (const char* name : {"", "A", "H4", "a4", "A#", "A10", "A-2", "A4x", "#4", "A 4"}) {
        EXPECT_FALSE(NoteFrequency(name)) << '"' << name << '"';
    }
}

TEST(PatternTest, HoldsChordsRestsAndVelocities) {
    // The 16 tokens give seven events, since rests make none and each hold lengthens the event
    // before it. A2 with two holds therefore has length 3.
    const Pattern p = ParsePattern("A2 - - . X x o . A3+C4+E4 - E5! C5? . . . .", 16);
    EXPECT_EQ(p.steps, 16);
    ASSERT_EQ(p.events.size(), 7u);

    EXPECT_EQ(p.events[0].step, 0);
    EXPECT_EQ(p.events[0].length, 3);
    EXPECT_NEAR(p.events[0].freqs.at(0), 110.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.events[0].velocity, 0.8);

    // X, x and o are hits without pitch, from loud to soft, so their frequency lists are empty.
    const double hits[] = {1.0, 0.7, 0.4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.events[1 + i].step, 4 + i);
        EXPECT_TRUE(p.events[1 + i].freqs.empty());
        EXPECT_DOUBLE_EQ(p.events[1 + i].velocity, hits[i]);
    }

    EXPECT_EQ(p.events[4].step, 8);
    EXPECT_EQ(p.events[4].length, 2);
    EXPECT_EQ(p.events[4].freqs.size(), 3u);
    EXPECT_DOUBLE_EQ(p.events[5].velocity, 1.0);
    EXPECT_DOUBLE_EQ(p.events[6].velocity, 0.5);
}

// The second text ends a chord with a plus sign and no note after it.
TEST(PatternTest, AHoldAfterARestIsAnError) {
    EXPECT_THROW(ParsePattern("A2 . - .", 4), PatternError);
    EXPECT_THROW(ParsePattern("A2+ . . .", 4), PatternError);
}

TEST(PatternTest, SequenceRepeatsPatternsAndOffsetsTheirSteps) {
    MusicSpec music;
    music.stepsPerBeat = 1;
    music.beatsPerBar = 4;
    music.bars = 5;
    music.patterns = {{"a", "x . . ."}, {"b", ". x . . . . x ."}};
    TrackSpec track;
    track.sequence = {"a*3", "b"};
    const std::vector<PatternEvent> events = ExpandSequence(music, track);
    std::vector<int> steps;
    for (const PatternEvent& e : events) steps.push_back(e.step);
    // Pattern a is one bar of 4 steps, so three repeats start at 0, 4 and 8. Pattern b then starts
    // at 12, which moves its hits at 1 and 6 to 13 and 18. Together they fill the 5 bars.
    EXPECT_EQ(steps, (std::vector<int>{0, 4, 8, 13, 18}));

    for (const char* bad : {"a*0", "a*x", "a*"}) {
        track.sequence = {bad, "b", "a"};
        EXPECT_THROW(ExpandSequence(music, track), PatternError) << bad;
    }
}

}  // namespace
}  // namespace sfx
