#pragma once

#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Random;

// One waypoint of a shake: the offset from the shaken value reached at a fraction of the duration.
struct ShakePoint {
    float end = 1.0f;
    Vec2 offset{};
};

struct ShakeSettings {
    float duration = 1.0f;
    // Largest offset per axis; a uniform strength s is (s, s) and keeps the offset within a circle of s.
    Vec2 strength{1.0f, 1.0f};
    // Roughly the number of direction changes per second (at least two in all).
    int vibrato = 10;
    // How far in degrees each new direction may turn from the reverse of the last one (0..180).
    float randomness = 90.0f;
    // Offsets shrink to nothing over the duration, and the later swings take longer.
    bool fadeOut = true;
};

// The waypoints of a shake: each swing heads roughly opposite the last; the last waypoint is the shaken
// value itself, so a shake always ends exactly where it began.
void BuildShakePath(const ShakeSettings& settings, Random& random, std::vector<ShakePoint>& out);

// Where a shake is at t in 0..1: the swing's two ends and the progress along it.
struct ShakeSegment {
    Vec2 from{};
    Vec2 to{};
    float progress = 0.0f;
};
ShakeSegment LocateShake(const std::vector<ShakePoint>& path, float t);

}  // namespace engine
