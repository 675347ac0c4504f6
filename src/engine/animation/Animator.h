#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/animation/AnimationClip.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

class AlphaTarget;
class SpriteTarget;

// Plays keyframe clips on its object and its children. Clips are inline ("clips") or files
// assets/animations/<name>.json ("clipAssets"), loaded at wake-up. With playOnEnable, `defaultClip` (the
// first clip when empty) starts from its beginning every time the object is switched on. Advances in the
// frame update on scaled time (real time with unscaledTime), times `speed`.
// The stopped callback runs when a clip ends or is stopped (not when another clip replaces it).
class Animator : public Component {
public:
    using StoppedCallback = std::function<void(Animator&)>;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("clips", &Animator::m_Clips)
            .Add("clipAssets", &Animator::m_ClipAssets)
            .Add("defaultClip", &Animator::m_DefaultClip)
            .Add("playOnEnable", &Animator::m_PlayOnEnable)
            .Add("unscaledTime", &Animator::m_UnscaledTime)
            .Add("speed", &Animator::m_Speed);
    }

    // Starts the clip from its beginning (its first pose applies at once); false for an unknown name.
    bool Play(std::string_view clip);
    // Leaves the current pose and calls the stopped callback.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    bool IsPlaying(std::string_view clip) const;
    // Name of the clip playing or last played; empty before the first.
    std::string_view CurrentClip() const;
    float PlaybackTime() const { return m_Time; }

    void SetStoppedCallback(StoppedCallback callback) { m_Stopped = std::move(callback); }
    // Clips built in code; before wake-up or between plays.
    void AddClip(AnimationClip clip);
    const AnimationClip* FindClip(std::string_view name) const;
    void SetPlayOnEnable(bool play) { m_PlayOnEnable = play; }
    void SetDefaultClip(std::string name) { m_DefaultClip = std::move(name); }
    void SetSpeed(float speed) { m_Speed = speed; }
    void SetUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Binding {
        ObjectRef<GameObject> object;
        ObjectRef<Component> component;
        AlphaTarget* alpha = nullptr;
        SpriteTarget* sprite = nullptr;
        int lastStep = -1;
    };

    void Bind(const AnimationClip& clip);
    void Sample(const AnimationClip& clip, float time);
    void Apply(const AnimationTrack& track, Binding& binding, float time);
    // Fires the events up to `time` (inclusive); false when one of them stopped or replaced the clip.
    bool FireEventsUpTo(const AnimationClip& clip, float time);
    void Finish(const AnimationClip& clip);

    std::vector<AnimationClip> m_Clips;
    std::vector<AnimationRef> m_ClipAssets;
    std::string m_DefaultClip;
    bool m_PlayOnEnable = true;
    bool m_UnscaledTime = false;
    float m_Speed = 1.0f;

    std::vector<Binding> m_Bindings;
    StoppedCallback m_Stopped;
    int m_Current = -1;
    float m_Time = 0.0f;
    std::size_t m_NextEvent = 0;
    bool m_Playing = false;
    unsigned m_PlayId = 0;
};

}  // namespace engine
