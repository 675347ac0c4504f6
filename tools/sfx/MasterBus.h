#pragma once

#include <stdexcept>

#include "AudioBuffer.h"
#include "Recipe.h"

namespace sfx {

// A render that must not ship: it clips, is silent or holds no numbers.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The master chain of an effect: filters -> echo -> reverb -> drive, then the level. One-shot effects
// get a short fade at their end. A loop is processed twice over and the second pass kept, so every
// echo, reverb tail and filter state running over its end continues into its start.
// Music runs its echo and reverb from track sends instead (`withSpace` false).
void ApplyMaster(const MasterSpec& master, bool loop, bool withSpace, AudioBuffer& buffer);

// Adds the recipe's reverb and echo, fed by `send`, to `target` (both the same shape). Music feeds
// them from per-track sends; an effect feeds them its own mix.
void AddReverb(const ReverbSpec& reverb, bool loop, const AudioBuffer& send, AudioBuffer& target);
void AddDelay(const DelaySpec& delay, double seconds, bool loop, const AudioBuffer& send,
              AudioBuffer& target);

// Scales to the recipe's target peak when it has one; fails on clipping, silence or non-numbers.
void FinishLevel(const Recipe& recipe, AudioBuffer& buffer);

// Equal-power pan: gains of the left and right channel for a position in [-1, 1].
std::pair<double, double> PanGains(double pan);

}  // namespace sfx
