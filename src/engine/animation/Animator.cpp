/*
 * Plays one clip at a time on an object and its children. Play selects the clip, Bind resolves
 * each track to its target, and Sample applies the pose, first at time 0 and then from Update as
 * time advances. Events fire after the pose is applied, and their listeners may start, stop or add
 * clips in the middle of an update. Each of those changes raises m_PlayId, so the code that was
 * firing events can tell that its clip is no longer the one in force and back out.
 */
#include "engine/animation/Animator.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/render/AlphaTarget.h"
#include "engine/animation/AnimationEventListener.h"
#include "engine/render/SpriteTarget.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::Awake() {
    const auto dir = GetRuntime().GetResources().AssetsDir() / "animations";
    // File clips are appended after the inline ones, so on a shared name FindClip returns the
    // inline clip. A file that fails to load is skipped.
    for (const AnimationRef& ref : m_ClipAssets)
        if (auto clip = AnimationClip::Load(dir, ref.name)) m_Clips.push_back(std::move(*clip));
    std::size_t tracks = 0;
    for (AnimationClip& clip : m_Clips) {
        // Inline clips have not been prepared yet; for the loaded ones the second call changes
        // nothing.
        clip.Prepare();
        tracks = std::max(tracks, clip.tracks.size());
    }
    // Room for the clip with the most tracks, so binding any clip known at this point does not
    // reallocate.
    m_Bindings.reserve(tracks);
}

void Animator::OnEnable() {
    if (!m_PlayOnEnable || m_Clips.empty()) return;
    Play(m_DefaultClip.empty() ? std::string_view(m_Clips.front().name) : std::string_view(m_DefaultClip));
}

void Animator::AddClip(AnimationClip clip) {
    clip.Prepare();
    m_Clips.push_back(std::move(clip));
    // The clips may have moved: whatever was playing stops (an event handler adding a clip included).
    m_Current = -1;
    m_Playing = false;
    ++m_PlayId;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : m_Clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

bool Animator::IsPlaying(std::string_view clip) const {
    // CurrentClip still gives the name after playback ends, so m_Playing has to be tested as well.
    return m_Playing && CurrentClip() == clip;
}

std::string_view Animator::CurrentClip() const {
    return m_Current >= 0 ? std::string_view(m_Clips[static_cast<std::size_t>(m_Current)].name)
                          : std::string_view();
}

bool Animator::Play(std::string_view name) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        spdlog::warn("Animator on \"{}\" has no clip \"{}\"", GetGameObject().Name(), name);
        return false;
    }
    m_Current = static_cast<int>(clip - m_Clips.data());
    m_Time = 0.0f;
    m_NextEvent = 0;
    m_Playing = true;
    // Raised even when the same clip restarts, so a listener that replays the current clip also
    // ends the event loop it was called from.
    ++m_PlayId;
    Bind(*clip);
    Sample(*clip, 0.0f);
    return true;
}

void Animator::Stop() {
    if (!m_Playing) return;
    // Cleared before the callback runs, so the callback can start another clip, and a nested Stop
    // returns at once.
    m_Playing = false;
    ++m_PlayId;
    if (m_Stopped) m_Stopped(*this);
}

void Animator::Bind(const AnimationClip& clip) {
    m_Bindings.clear();
    for (const AnimationTrack& track : clip.tracks) {
        Binding binding;
        GameObject* object = track.path.empty() ? &GetGameObject() : GetGameObject().FindChild(track.path);
        if (!object)
            spdlog::warn("Animation \"{}\": no object \"{}\" under \"{}\"", clip.name, track.path,
                         GetGameObject().Name());
        binding.object = object;
        if (object &&
            (track.property == AnimatedProperty::Alpha || track.property == AnimatedProperty::Sprite)) {
            for (const auto& component : object->Components()) {
                if (component->IsDestroyed()) continue;
                if (track.property == AnimatedProperty::Alpha)
                    binding.alpha = dynamic_cast<AlphaTarget*>(component.get());
                else
                    binding.sprite = dynamic_cast<SpriteTarget*>(component.get());
                if (binding.alpha || binding.sprite) {
                    // Only the first matching component is bound. This reference stands beside the
                    // raw alpha or sprite pointer, and Apply tests it before using either.
                    binding.component = component.get();
                    break;
                }
            }
        }
        // A track without an object still gets an entry, because Sample pairs tracks and bindings
        // by index; Apply skips the empty one.
        m_Bindings.push_back(binding);
    }
}

void Animator::Update() {
    if (!m_Playing || m_Current < 0) return;
    const AnimationClip& clip = m_Clips[static_cast<std::size_t>(m_Current)];
    const float dt = (m_UnscaledTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime()) * m_Speed;
    m_Time += dt;
    if (clip.loop && clip.length > 0.0f) {
        // One long frame can pass the end several times, and each pass fires the events left in
        // that round. With length 2, time 1.75 and a step of 2.5, time reaches 4.25, wraps twice
        // and ends at 0.25.
        while (m_Time >= clip.length) {
            if (!FireEventsUpTo(clip, clip.length)) return;
            m_Time -= clip.length;
            m_NextEvent = 0;
        }
        // The pose comes before the events, so listeners see the object as it is at this time, and
        // the clip is not used again after a listener may have moved the clip list.
        Sample(clip, m_Time);
        FireEventsUpTo(clip, m_Time);
        return;
    }
    if (m_Time < clip.length) {
        Sample(clip, m_Time);
        FireEventsUpTo(clip, m_Time);
        return;
    }
    m_Time = clip.length;
    Sample(clip, m_Time);
    // When a listener has stopped or replaced the clip, its end must not be handled here, or the
    // new playback would be ended instead.
    if (FireEventsUpTo(clip, m_Time)) Finish(clip);
}

bool Animator::FireEventsUpTo(const AnimationClip& clip, float time) {
    const unsigned playId = m_PlayId;
    while (m_NextEvent < clip.events.size() && clip.events[m_NextEvent].time <= time) {
        // The index moves on before the listeners run, so a Play call that sets it back to 0 is
        // not overwritten.
        const AnimationEvent& event = clip.events[m_NextEvent++];
        for (const auto& component : GetGameObject().Components()) {
            if (component->IsDestroyed()) continue;
            if (auto* listener = dynamic_cast<AnimationEventListener*>(component.get()))
                listener->OnAnimationEvent(event.name);
            // Checked after each component, since a listener that added a clip may have left the
            // clip and event references dangling.
            if (m_PlayId != playId) return false;
        }
    }
    return m_PlayId == playId;
}

void Animator::Finish(const AnimationClip& clip) {
    m_Playing = false;
    ++m_PlayId;
    // Copied before the callback, which may add a clip and so move the one referred to here.
    const bool disable = clip.disableAtEnd;
    if (m_Stopped) m_Stopped(*this);
    if (disable) GetGameObject().SetActive(false);
}

void Animator::Sample(const AnimationClip& clip, float time) {
    const std::size_t count = std::min(clip.tracks.size(), m_Bindings.size());
    for (std::size_t i = 0; i < count; ++i) Apply(clip.tracks[i], m_Bindings[i], time);
}

void Animator::Apply(const AnimationTrack& track, Binding& binding, float time) {
    GameObject* object = binding.object.Get();
    if (!object) return;
    int step = 0;
    const Vec2 v = track.Evaluate(time, &step);
    Transform& t = object->GetTransform();
    switch (track.property) {
        case AnimatedProperty::Position:
            t.SetLocalPosition({v.x, v.y, t.LocalPosition().z});
            break;
        case AnimatedProperty::Scale:
            t.SetLocalScale({v.x, v.y, t.LocalScale().z});
            break;
        case AnimatedProperty::Rotation:
            t.SetLocalRotation(v.x);
            break;
        case AnimatedProperty::Alpha:
            if (binding.component) binding.alpha->SetAlpha(v.x);
            break;
        case AnimatedProperty::Sprite:
            // The sprite is set only when another key comes into force. lastStep starts at -1 with
            // each Bind, so the first sample sets it in any case.
            if (binding.component && step != binding.lastStep) {
                binding.sprite->SetSprite(track.sprites[static_cast<std::size_t>(step)]);
                binding.lastStep = step;
            }
            break;
        case AnimatedProperty::Active:
            // Active keys are stored as 1 or 0, so 0.5 separates them; SetActive is called only on
            // a real change.
            if (object->ActiveSelf() != (v.x > 0.5f)) object->SetActive(v.x > 0.5f);
            break;
    }
}

}  // namespace engine
