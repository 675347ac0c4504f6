#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/resources/FieldCodec.h"

namespace engine {

// One key of an authored curve: the value at a time and the slopes arriving at and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// An authored curve of keyframes, evaluated with cubic Hermite segments and held constant outside its
// first and last key. As a tween's ease it is read over its key range (the first key's time is progress
// 0, the last key's time progress 1) from a lookup table sampled once when the keys are set, so a frame
// costs one table read; copies share the table.
class AnimationCurve {
public:
    static constexpr int kSamples = 256;

    struct Table {
        float startTime = 0.0f;
        float timeSpan = 0.0f;
        std::array<float, kSamples + 1> values{};
        // Linear read of the table for t in 0..1 of the key range.
        float Sample(float t) const;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keys are sorted by time; a curve with no key is 0 everywhere.
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    bool Empty() const { return m_Keys.empty(); }

    // The exact value at a time (in the keys' own time).
    float Evaluate(float time) const;
    // The sampled value at t in 0..1 of the key range.
    float EvaluateNormalized(float t) const;
    const std::shared_ptr<const Table>& SampledTable() const { return m_Table; }

    // A straight line from (0, 0) to (1, 1) and the classic ease-in-out S-curve, for code and tests.
    static AnimationCurve Linear();
    static AnimationCurve EaseInOut();

private:
    void BuildTable();

    std::vector<Keyframe> m_Keys;
    std::shared_ptr<const Table> m_Table;
};

// Authored as a list of keys, each [time, value] (tangents follow the neighbouring keys),
// [time, value, inTangent, outTangent], or {"time", "value", "inTangent", "outTangent"}; the list may
// also be wrapped as {"keys": [...]}.
bool ReadAnimationCurve(const nlohmann::json& j, FieldContext& ctx, AnimationCurve& out);

template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const nlohmann::json& j, FieldContext& ctx, AnimationCurve& out) {
        return ReadAnimationCurve(j, ctx, out);
    }
};

}  // namespace engine
