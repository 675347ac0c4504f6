/*
 * Reads keyframe curves from JSON and evaluates them. Reading validates each key, fills in slopes
 * that were not authored and passes the list to SetKeys(), which sorts it and rebuilds the lookup
 * table. Evaluate() finds the segment around a time and blends its two keys; EvaluateNormalized()
 * reads only the table that was sampled through Evaluate(). Keys and table therefore have to
 * change together, which is why both are set in SetKeys().
 */
#include "engine/tween/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/resources/FieldCodec.h"

namespace engine {

namespace {

// Cubic blend of two neighbouring keys. Tangents are value per unit of time, so they are
// multiplied by the span to fit the 0..1 parameter s. With keys (0, 0) and (1, 1) and flat
// tangents, time 0.25 gives h01 = 0.15625, which is also the result.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    // Keys at the same time form a jump; returning here also avoids dividing by zero.
    if (span <= 0.0f) return b.value;
    // A stepped key (infinite tangent) holds its value up to the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float Slope(const Keyframe& a, const Keyframe& b) {
    const float span = b.time - a.time;
    return span > 0.0f ? (b.value - a.value) / span : 0.0f;
}

// Gives nothing for a missing element as well as for one that is not a number, so callers need a
// single check.
std::optional<float> NumberAt(const nlohmann::json& j, std::size_t i) {
    if (i >= j.size() || !j[i].is_number()) return std::nullopt;
    return j[i].get<float>();
}

// One authored key; `hasTangents` tells whether the author gave the slopes.
bool ReadKey(const nlohmann::json& j, FieldContext& ctx, Keyframe& key, bool& hasTangents) {
    if (j.is_array()) {
        const auto time = NumberAt(j, 0);
        const auto value = NumberAt(j, 1);
        // Three elements are refused, because a lone tangent could be either the arriving or the
        // leaving one.
        if (!time || !value || (j.size() != 2 && j.size() != 4))
            return ctx.Error("expected a key [time, value] or [time, value, inTangent, outTangent]"), false;
        key.time = *time;
        key.value = *value;
        hasTangents = j.size() == 4;
        if (hasTangents) {
            const auto in = NumberAt(j, 2);
            const auto out = NumberAt(j, 3);
            if (!in || !out) return ctx.Error("key tangents must be numbers"), false;
            key.inTangent = *in;
            key.outTangent = *out;
        }
        return true;
    }
    if (j.is_object()) {
        for (const auto& [name, v] : j.items()) {
            // Unknown names are errors, so a misspelt tangent is reported instead of being quietly
            // replaced by a computed slope.
            if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent")
                return ctx.Error("unknown key field \"" + name + "\""), false;
            if (!v.is_number()) return ctx.Error("key field \"" + name + "\" must be a number"), false;
        }
        if (!j.contains("time") || !j.contains("value"))
            return ctx.Error("a key needs a time and a value"), false;
        key.time = j["time"].get<float>();
        key.value = j["value"].get<float>();
        // One tangent is enough to count as authored; the other then becomes 0 and is not derived
        // from the neighbours.
        hasTangents = j.contains("inTangent") || j.contains("outTangent");
        key.inTangent = j.value("inTangent", 0.0f);
        key.outTangent = j.value("outTangent", 0.0f);
        return true;
    }
    return ctx.Error("expected a key [time, value, inTangent, outTangent]"), false;
}

// Keys authored without slopes get the slope through their neighbours, so a few points make a smooth
// curve; the end keys take the slope of their one segment.
void FillTangents(std::vector<Keyframe>& keys, const std::vector<bool>& given) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (given[i]) continue;
        float slope = 0.0f;
        if (keys.size() > 1) {
            // At either end the missing neighbour is replaced by the key itself, leaving the slope
            // of the single segment. Keys (0, 0), (1, 2), (3, 3) get slopes 2, 1 and 0.5.
            const Keyframe& before = keys[i == 0 ? 0 : i - 1];
            const Keyframe& after = keys[i + 1 == keys.size() ? i : i + 1];
            slope = Slope(before, after);
        }
        keys[i].inTangent = keys[i].outTangent = slope;
    }
}

}  // namespace

float AnimationCurve::Table::Sample(float t) const {
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(kSamples);
    // The index stops at 255 so that values[i + 1] exists. At t = 1, x is 256, i is 255 and f is
    // 1, which yields exactly the last entry.
    const int i = std::min(kSamples - 1, static_cast<int>(x));
    const float f = x - static_cast<float>(i);
    return values[i] + (values[i + 1] - values[i]) * f;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Evaluate() searches by time and needs sorted keys. The stable sort keeps keys of equal time
    // in their given order, which decides the direction of a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_Keys = std::move(keys);
    BuildTable();
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (time <= m_Keys.front().time) return m_Keys.front().value;
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    // The two checks above leave only times strictly inside the range, so there is a key on both
    // sides of the result. Where inner keys share a time, the segment starts from the last of
    // them.
    const auto after = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    return Hermite(*(after - 1), *after, time);
}

float AnimationCurve::EvaluateNormalized(float t) const {
    return m_Table ? m_Table->Sample(t) : 0.0f;
}

void AnimationCurve::BuildTable() {
    if (m_Keys.empty()) {
        m_Table.reset();
        return;
    }
    // A new table is made each time because copies of the curve may still share the old one.
    auto table = std::make_shared<Table>();
    table->startTime = m_Keys.front().time;
    table->timeSpan = m_Keys.back().time - m_Keys.front().time;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSamples);
        // With a single key the span is 0 and every entry holds that key's value.
        table->values[i] = Evaluate(table->startTime + t * table->timeSpan);
    }
    m_Table = std::move(table);
}

AnimationCurve AnimationCurve::Linear() {
    // Slopes of 1 at both ends reduce the Hermite blend to a straight line.
    return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

AnimationCurve AnimationCurve::EaseInOut() {
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// The curve in `out` is replaced only after all keys have been read; on an error it keeps its
// previous keys.
bool ReadAnimationCurve(const nlohmann::json& j, FieldContext& ctx, AnimationCurve& out) {
    const nlohmann::json* list = &j;
    if (j.is_object()) {
        if (j.size() != 1 || !j.contains("keys"))
            return ctx.Error("expected a list of keys or {\"keys\": [...]}"), false;
        list = &j["keys"];
    }
    if (!list->is_array() || list->empty())
        return ctx.Error("expected a non-empty list of curve keys"), false;
    std::vector<Keyframe> keys(list->size());
    std::vector<bool> given(list->size(), false);
    for (std::size_t i = 0; i < list->size(); ++i) {
        bool hasTangents = false;
        if (!ReadKey((*list)[i], ctx, keys[i], hasTangents)) return false;
        given[i] = hasTangents;
        // Equal times pass, so a jump can be authored as two keys at one time.
        if (i > 0 && keys[i].time < keys[i - 1].time)
            return ctx.Error("curve keys must be in time order"), false;
    }
    FillTangents(keys, given);
    out.SetKeys(std::move(keys));
    return true;
}

}  // namespace engine
