#pragma once

#include "engine/math/Vec.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Transform;

// Tween shortcuts: free functions named after what they animate, the target first. Each one runs on the
// target's runtime, targets it (so KillTweens reaches it and it dies with its object) and returns the
// handle for options. Other modules add theirs the same way on top of TweenTo, e.g.
//     Tween TweenAlpha(SpriteRenderer& s, float end, float d) {
//         return TweenTo(s, [&s] { return s.Alpha(); }, [&s](float a) { s.SetAlpha(a); }, end, d);
//     }

// World position, local position, and one axis of either.
Tween TweenPosition(Transform& transform, Vec3 end, float duration);
Tween TweenPositionX(Transform& transform, float end, float duration);
Tween TweenPositionY(Transform& transform, float end, float duration);
Tween TweenLocalPosition(Transform& transform, Vec3 end, float duration);
Tween TweenLocalPositionX(Transform& transform, float end, float duration);
Tween TweenLocalPositionY(Transform& transform, float end, float duration);
// Local scale: uniform (every axis to `end`), per axis, or one axis.
Tween TweenScale(Transform& transform, float end, float duration);
Tween TweenScale(Transform& transform, Vec3 end, float duration);
Tween TweenScaleX(Transform& transform, float end, float duration);
Tween TweenScaleY(Transform& transform, float end, float duration);
// Local rotation about z in degrees, as a full angle: from 0 to 720 it turns twice.
Tween TweenLocalRotation(Transform& transform, float endDegrees, float duration);

// Shakes around the value the shake starts from, ending exactly on it. Strength is the largest offset
// (a float: within a circle of that radius; a Vec2: per axis); vibrato is about how many direction
// changes a second; randomness (degrees, 0..180) how far each new direction may stray from the reverse
// of the last; fadeOut shrinks the offsets to nothing over the duration.
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, Vec2 strength, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, Vec2 strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);

// The tween manager of the target's runtime.
TweenManager& TweensOf(const TweenTarget& target);

// Any float, Vec2, Vec3 or Color of a target (which must not be empty) through a getter and a setter.
template <TweenableValue T, class Getter, class Setter>
Tween TweenTo(TweenTarget target, Getter getter, Setter setter, T end, float duration) {
    TweenManager& tweens = TweensOf(target);
    return tweens.To(std::move(target), std::move(getter), std::move(setter), end, duration);
}

// Kills the target's tweens (and the sequences holding any); returns how many.
int KillTweens(const TweenTarget& target, bool complete = false);
bool IsTweening(const TweenTarget& target);

}  // namespace engine
