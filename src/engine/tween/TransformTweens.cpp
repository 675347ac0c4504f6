/*
 * Turns the transform shortcuts into calls on the tween manager of the runtime that the
 * transform's object belongs to. The plain shortcuts pack their end value into the four floats of
 * a TweenValue and go through Drive, while the shakes fill a ShakeSettings in the local Shake
 * helper. Nothing is stored here: the record, its target and its timing belong to the manager, and
 * the returned handle is the way to adjust them. The last three functions start from a TweenTarget
 * instead and reach the manager through its runtime pointer.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

TweenManager& ManagerOf(Transform& transform) {
    return transform.GetGameObject().GetRuntime().Tweens();
}

Tween Drive(Transform& transform, TransformProperty property, const TweenValue& end, float duration) {
    return ManagerOf(transform).TweenTransform(transform, property, end, duration);
}

// Single-axis properties carry their end in x whatever the axis: TweenPositionY to 3 passes {3, 0,
// 0, 0}, and the property alone says that it means y.
TweenValue Axis(float v) {
    return {v, 0.0f, 0.0f, 0.0f};
}
TweenValue Vector(Vec3 v) {
    return {v.x, v.y, v.z, 0.0f};
}

Tween Shake(Transform& transform, ShakeProperty property, float duration, Vec2 strength, int vibrato,
            float randomness, bool snapping, bool fadeOut) {
    ShakeSettings settings;
    settings.duration = duration;
    settings.strength = strength;
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.fadeOut = fadeOut;
    return ManagerOf(transform).Shake(transform, property, settings, snapping);
}

}  // namespace

Tween TweenPosition(Transform& t, Vec3 end, float d) {
    return Drive(t, TransformProperty::Position, Vector(end), d);
}
Tween TweenPositionX(Transform& t, float end, float d) {
    return Drive(t, TransformProperty::PositionX, Axis(end), d);
}
Tween TweenPositionY(Transform& t, float end, float d) {
    return Drive(t, TransformProperty::PositionY, Axis(end), d);
}
Tween TweenLocalPosition(Transform& t, Vec3 end, float d) {
    return Drive(t, TransformProperty::LocalPosition, Vector(end), d);
}
Tween TweenLocalPositionX(Transform& t, float end, float d) {
    return Drive(t, TransformProperty::LocalPositionX, Axis(end), d);
}
Tween TweenLocalPositionY(Transform& t, float end, float d) {
    return Drive(t, TransformProperty::LocalPositionY, Axis(end), d);
}
Tween TweenScale(Transform& t, float end, float d) {
    // z is scaled too: an end of 2 becomes {2, 2, 2, 0}.
    return Drive(t, TransformProperty::Scale, Vector({end, end, end}), d);
}
Tween TweenScale(Transform& t, Vec3 end, float d) {
    return Drive(t, TransformProperty::Scale, Vector(end), d);
}
Tween TweenScaleX(Transform& t, float end, float d) {
    return Drive(t, TransformProperty::ScaleX, Axis(end), d);
}
Tween TweenScaleY(Transform& t, float end, float d) {
    return Drive(t, TransformProperty::ScaleY, Axis(end), d);
}
Tween TweenLocalRotation(Transform& t, float end, float d) {
    return Drive(t, TransformProperty::LocalRotation, Axis(end), d);
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    // Shakes the local position, so a moving parent still carries the object along. One strength
    // serves both axes: 0.5 becomes (0.5, 0.5).
    return Shake(t, ShakeProperty::LocalPosition, duration, {strength, strength}, vibrato, randomness,
                 snapping, fadeOut);
}
Tween ShakePosition(Transform& t, float duration, Vec2 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return Shake(t, ShakeProperty::LocalPosition, duration, strength, vibrato, randomness, snapping, fadeOut);
}
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // Snapping is fixed to off, since rounding to whole numbers would swallow a small shake: a
    // scale of 1.2 would be written as 1.
    return Shake(t, ShakeProperty::Scale, duration, {strength, strength}, vibrato, randomness, false,
                 fadeOut);
}
Tween ShakeScale(Transform& t, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, ShakeProperty::Scale, duration, strength, vibrato, randomness, false, fadeOut);
}

TweenManager& TweensOf(const TweenTarget& target) {
    // The pointer is followed unchecked, so the target must have a runtime; TweenTo comes through
    // here and passes the same condition on to its callers.
    return target.runtime->Tweens();
}

int KillTweens(const TweenTarget& target, bool complete) {
    // Unlike TweensOf, this accepts a target without a runtime and reports 0 killed.
    return target.runtime ? target.runtime->Tweens().KillTarget(target, complete) : 0;
}

bool IsTweening(const TweenTarget& target) {
    return target.runtime && target.runtime->Tweens().IsTweening(target);
}

}  // namespace engine
