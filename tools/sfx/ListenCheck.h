#pragma once

#include <string>
#include <vector>

#include "Analysis.h"
#include "Recipe.h"

namespace sfx {

// A rendered recipe with its measurements.
struct MeasuredSound {
    Recipe recipe;
    SoundReport report;
};

// Closer than this two clips count as the same sound (a copy, or a gain-only variant).
inline constexpr double kMinFeatureDistance = 0.1;

// What is wrong with a sound, by numbers: clipping, silence, a length outside its kind, an offset,
// a seam that clicks. Empty when it is fine.
std::vector<std::string> SoundFaults(const Recipe& recipe, const SoundReport& report);

// Index of the most similar other one-shot, and how far it is; -1 when there is none.
std::pair<int, double> NearestSound(const std::vector<MeasuredSound>& sounds, std::size_t index);

// One line per sound: length, level, spectrum summary and its nearest neighbour; and a heading.
std::string ReportHeading();
std::string ReportLine(const std::vector<MeasuredSound>& sounds, std::size_t index);

}  // namespace sfx
