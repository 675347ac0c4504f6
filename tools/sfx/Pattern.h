#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "Recipe.h"

namespace sfx {

class PatternError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One note or hit of a pattern. `freqs` is empty for an unpitched hit (a drum plays its own pitch)
// and holds one frequency per note of a chord otherwise.
struct PatternEvent {
    int step = 0;
    int length = 1;
    std::vector<double> freqs;
    double velocity = 1.0;
};

struct Pattern {
    int steps = 0;
    std::vector<PatternEvent> events;
};

// Parses a step pattern: tokens separated by spaces, one per step, a whole number of bars.
//   .          rest
//   -          hold the previous note one step longer
//   X x o      a hit: accented (1.0), normal (0.7), ghost (0.4)
//   A2 C#4     a note; "A3+C4+E4" a chord; a trailing "!" accents it (1.0), "?" softens it (0.5),
//              plain notes play at 0.8
Pattern ParsePattern(std::string_view text, int stepsPerBar);

// The events of a track over the whole loop, steps counted from the loop start. Fails unless the
// sequence fills exactly the loop's bars with known patterns.
std::vector<PatternEvent> ExpandSequence(const MusicSpec& music, const TrackSpec& track);

}  // namespace sfx
