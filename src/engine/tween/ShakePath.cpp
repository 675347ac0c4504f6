/*
 * Precomputes a shake as a list of waypoints and finds the segment for a given progress.
 * BuildShakePath() fills in the end times and then the offsets; LocateShake() relies on those
 * times rising and returns the two offsets to blend between.
 */
#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

namespace {

int SwingCount(const ShakeSettings& s) {
    const int count = static_cast<int>(static_cast<float>(s.vibrato) * s.duration);
    // The last waypoint is the rest position, so two are needed for any movement.
    return std::max(2, count);
}

// Fractions of the duration at which each waypoint is reached; later swings last longer when fading.
void FillTimes(const ShakeSettings& s, int count, std::vector<ShakePoint>& out) {
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Four fading swings weigh 0.25, 0.5, 0.75 and 1, which puts their ends at 0.1, 0.3, 0.6
        // and 1.
        const float weight = s.fadeOut ? static_cast<float>(i + 1) / static_cast<float>(count) : 1.0f;
        sum += weight;
        out[i].end = sum;
    }
    for (auto& p : out) p.end /= sum;
    // Rounding could leave the last end just below 1 and t = 1 without a segment.
    out.back().end = 1.0f;
}

}  // namespace

void BuildShakePath(const ShakeSettings& settings, Random& random, std::vector<ShakePoint>& out) {
    const int count = SwingCount(settings);
    const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    out.assign(static_cast<std::size_t>(count), ShakePoint{});
    FillTimes(settings, count, out);
    float magnitude = 1.0f;
    const float decay = 1.0f / static_cast<float>(count);
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < count; ++i) {
        // Each swing turns back by half a circle, give or take the randomness.
        if (i > 0) angle = angle - 180.0f + random.Range(-randomness, randomness);
        const float r = angle * kDegToRad;
        out[i].offset = {std::cos(r) * settings.strength.x * magnitude,
                         std::sin(r) * settings.strength.y * magnitude};
        if (settings.fadeOut) magnitude -= decay;
    }
    // Ends the shake at zero offset.
    out.back().offset = {};
}

ShakeSegment LocateShake(const std::vector<ShakePoint>& path, float t) {
    if (path.empty()) return {};
    const auto it = std::lower_bound(path.begin(), path.end(), t,
                                     [](const ShakePoint& p, float time) { return p.end < time; });
    if (it == path.end()) return {path.back().offset, path.back().offset, 1.0f};
    const float start = it == path.begin() ? 0.0f : (it - 1)->end;
    const Vec2 from = it == path.begin() ? Vec2{} : (it - 1)->offset;
    const float span = it->end - start;
    // With those ends, t = 0.2 lies in the second segment at progress 0.5.
    const float progress = span > 0.0f ? std::clamp((t - start) / span, 0.0f, 1.0f) : 1.0f;
    return {from, it->offset, progress};
}

}  // namespace engine
