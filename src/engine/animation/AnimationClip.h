#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Sprite, Active };
// Sprite and active tracks always step.
enum class KeyInterpolation { Linear, Step, Smooth };

template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::pair<std::string_view, AnimatedProperty> values[] = {
        {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
        {"rotation", AnimatedProperty::Rotation}, {"alpha", AnimatedProperty::Alpha},
        {"sprite", AnimatedProperty::Sprite},     {"active", AnimatedProperty::Active}};
};
template <>
struct EnumNames<KeyInterpolation> {
    static constexpr std::pair<std::string_view, KeyInterpolation> values[] = {
        {"linear", KeyInterpolation::Linear},
        {"step", KeyInterpolation::Step},
        {"smooth", KeyInterpolation::Smooth}};
};

// Keys of one property of one object, the object given by its child path from the animator's object
// ("" = the object itself). Authored as
//   {"path": "Body", "property": "scale", "interpolation": "linear", "keys": [{"t": 0, "v": [1, 1]}, ...]}
// with values: position [x, y] (local, z kept); scale [x, y] or one number; rotation degrees (local,
// unbounded); alpha 0..1 (of the object's first AlphaTarget component); sprite a name (of its first
// SpriteTarget); active true/false. Keys must be in time order.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<float> times;
    // Position and scale use x and y; rotation, alpha and active use x.
    std::vector<Vec2> values;
    std::vector<SpriteRef> sprites;

    float EndTime() const { return times.empty() ? 0.0f : times.back(); }
    // The value at `time`, clamped to the first and last keys; the index of the key in force for steps.
    Vec2 Evaluate(float time, int* stepKey = nullptr) const;
};

// A named event at a time of a clip, delivered to the animator object's AnimationEventListener
// components when playback passes it.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("time", &AnimationEvent::time).Add("name", &AnimationEvent::name);
    }
};

// One authored animation: tracks and events over `length` seconds (0 = up to the last key or event),
// played once or looped; `disableAtEnd` deactivates the animator's object when a once-clip ends (pooled
// effects free themselves that way). Written inline in a prefab's Animator "clips" or as a file
// assets/animations/<name>.json with the same fields.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    bool disableAtEnd = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("name", &AnimationClip::name)
            .Add("length", &AnimationClip::length)
            .Add("loop", &AnimationClip::loop)
            .Add("disableAtEnd", &AnimationClip::disableAtEnd)
            .Add("tracks", &AnimationClip::tracks)
            .Add("events", &AnimationClip::events);
    }

    // Sorts the events and fills in the length when it was left at 0.
    void Prepare();

    // Reads assets/animations/<name>.json; logs the file and the field on a bad value.
    static std::optional<AnimationClip> Load(const std::filesystem::path& animationsDir,
                                             std::string_view name);
};

template <>
struct FieldCodec<AnimationTrack> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, AnimationTrack& out);
};

}  // namespace engine
