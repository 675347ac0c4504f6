/*
 * Reads animation clips from JSON and works out a track's value at a given time. Load parses a
 * file, the track codec checks and stores its keys, and Prepare then orders the events and settles
 * the length. A track's times and values grow together, as do the sprites of a sprite track, so
 * one key index fits them all. Evaluate searches the times from the front and relies on the
 * ascending order that the codec enforces.
 */
#include "engine/animation/AnimationClip.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>

namespace engine {

namespace {

bool ReadKeyValue(const nlohmann::json& v, AnimatedProperty property, FieldContext& ctx,
                  AnimationTrack& out) {
    switch (property) {
        case AnimatedProperty::Position: {
            Vec2 p;
            if (!FieldCodec<Vec2>::Read(v, ctx, p)) return false;
            out.values.push_back(p);
            return true;
        }
        case AnimatedProperty::Scale: {
            // A single number scales both axes alike: 0.5 is stored as (0.5, 0.5).
            if (v.is_number()) return out.values.push_back({v.get<float>(), v.get<float>()}), true;
            Vec2 s;
            if (!FieldCodec<Vec2>::Read(v, ctx, s)) return false;
            out.values.push_back(s);
            return true;
        }
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Alpha:
            if (!v.is_number()) return ctx.Error("expected a number"), false;
            out.values.push_back({v.get<float>(), 0.0f});
            return true;
        case AnimatedProperty::Active:
            if (!v.is_boolean()) return ctx.Error("expected true or false"), false;
            out.values.push_back({v.get<bool>() ? 1.0f : 0.0f, 0.0f});
            return true;
        case AnimatedProperty::Sprite: {
            SpriteRef sprite;
            if (!FieldCodec<SpriteRef>::Read(v, ctx, sprite)) return false;
            out.sprites.push_back(sprite);
            // The empty value keeps values as long as times, because Evaluate indexes values for
            // sprite tracks too.
            out.values.push_back({});
            return true;
        }
    }
    return false;
}

// Reads a clip file; parse errors name the file.
class FileFieldContext final : public FieldContext {
public:
    explicit FileFieldContext(std::string file) : m_File(std::move(file)) {}
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    // A clip file has no scene objects to wait for, so postponed work runs at once.
    void Defer(std::function<void()> resolve) override { resolve(); }
    void Error(std::string message) override {
        spdlog::error("{}: {}", m_File, message);
        // Remembered so that Load also rejects a clip whose reader reported an error but still
        // returned true.
        m_Failed = true;
    }
    bool Failed() const { return m_Failed; }

private:
    std::string m_File;
    bool m_Failed = false;
};

}  // namespace

Vec2 AnimationTrack::Evaluate(float time, int* stepKey) const {
    if (times.empty()) return {};
    const int last = static_cast<int>(times.size()) - 1;
    // next becomes the first key strictly later than time, so among keys with equal times the last
    // one wins. With linear keys at 0, 1 and 3 and time 1.5, next is 2, key is 1 and f is 0.25;
    // Smooth turns that f into 0.15625.
    int next = 0;
    while (next <= last && times[static_cast<std::size_t>(next)] <= time) ++next;
    const int key = std::max(0, next - 1);
    if (stepKey) *stepKey = key;
    const bool steps = interpolation == KeyInterpolation::Step || property == AnimatedProperty::Sprite ||
                       property == AnimatedProperty::Active;
    // Before the first key next is 0, and from the last key on it is past the end; both cases hold
    // the end value instead of extrapolating. Step tracks take the value of the key already
    // reached.
    if (next == 0 || next > last || steps) return values[static_cast<std::size_t>(next == 0 ? 0 : key)];
    const float t0 = times[static_cast<std::size_t>(key)];
    const float t1 = times[static_cast<std::size_t>(next)];
    float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
    if (interpolation == KeyInterpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
    return Lerp(values[static_cast<std::size_t>(key)], values[static_cast<std::size_t>(next)], f);
}

bool FieldCodec<AnimationTrack>::Read(const nlohmann::json& j, FieldContext& ctx, AnimationTrack& out) {
    if (!j.is_object()) return ctx.Error("expected a track object"), false;
    out = {};
    // The keys are left for a second pass because their format depends on the property.
    // nlohmann::json walks an object in sorted order by default, so "keys" would come up before
    // "property".
    for (const auto& [key, value] : j.items()) {
        if (key == "path") {
            if (!FieldCodec<std::string>::Read(value, ctx, out.path)) return false;
        } else if (key == "property") {
            if (!FieldCodec<AnimatedProperty>::Read(value, ctx, out.property)) return false;
        } else if (key == "interpolation") {
            if (!FieldCodec<KeyInterpolation>::Read(value, ctx, out.interpolation)) return false;
        } else if (key != "keys") {
            return ctx.Error("unknown track field \"" + key + "\""), false;
        }
    }
    const auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty())
        return ctx.Error("a track needs a list of keys"), false;
    for (const auto& k : *keys) {
        if (!k.is_object() || !k.contains("t") || !k.contains("v") || !k["t"].is_number())
            return ctx.Error("expected a key {\"t\": seconds, \"v\": value}"), false;
        const float t = k["t"].get<float>();
        // Equal times are accepted, which lets a track jump from one value to another at a single
        // moment.
        if (!out.times.empty() && t < out.times.back()) return ctx.Error("keys must be in time order"), false;
        out.times.push_back(t);
        if (!ReadKeyValue(k["v"], out.property, ctx, out)) return false;
    }
    return true;
}

void AnimationClip::Prepare() {
    // A stable sort keeps events with the same time in their authored order, which is also the
    // order they fire in.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // A positive length stands even when keys or events lie beyond it, and a repeated call leaves
    // it alone. With length 0, tracks ending at 1.5 and an event at 2, the length becomes 2.
    if (length > 0.0f) return;
    for (const auto& track : tracks) length = std::max(length, track.EndTime());
    for (const auto& event : events) length = std::max(length, event.time);
}

std::optional<AnimationClip> AnimationClip::Load(const std::filesystem::path& animationsDir,
                                                 std::string_view name) {
    const auto path = animationsDir / (std::string(name) + ".json");
    std::ifstream in(path);
    if (!in) {
        spdlog::error("Animation \"{}\" not found: {}", name, path.string());
        return std::nullopt;
    }
    // With exceptions switched off, malformed text gives a discarded value, tested below.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    FileFieldContext ctx(path.string());
    if (json.is_discarded()) {
        ctx.Error("not valid JSON");
        return std::nullopt;
    }
    AnimationClip clip;
    if (!FieldCodec<AnimationClip>::Read(json, ctx, clip) || ctx.Failed()) return std::nullopt;
    // A name written in the file wins over the file's own name, and it is the one Animator looks
    // clips up by.
    if (clip.name.empty()) clip.name = std::string(name);
    clip.Prepare();
    return clip;
}

}  // namespace engine
