#pragma once

#include <cstdint>

#include "engine/audio/AudioTypes.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

// A place sounds come from. Play starts its clip (again from the top if it was playing), PlayOneShot
// fires any clip once on top of whatever the source plays, and Stop silences both. IsPlaying is true
// while its clip or any of its one-shots sounds.
//
// Volume and mute apply at once to everything the source plays; a muted source still plays (and
// answers IsPlaying) in silence. A source that is switched off stops; with playOnAwake (on by default)
// it starts its clip every time it is switched on. A source marked `music` plays its clip on the audio
// system's music channel instead of an effects voice (one-shots still go to the effects voices), under
// the global music switch. Loop takes effect at the next Play.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.AddSetter("clip", &AudioSource::SetClip)
            .AddSetter("volume", &AudioSource::SetVolume)
            .AddSetter("mute", &AudioSource::SetMute)
            .AddSetter("loop", &AudioSource::SetLoop)
            .AddSetter("playOnAwake", &AudioSource::SetPlayOnAwake)
            .AddSetter("music", &AudioSource::SetMusic);
    }

    const SoundRef& Clip() const { return m_Clip; }
    // A different clip stops what the source's clip was playing (one-shots go on).
    void SetClip(const SoundRef& clip);
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    bool Music() const { return m_Music; }
    void SetMusic(bool music);

    // These do nothing (with one warning per source) while the source is not active and enabled, and
    // nothing when the clip is empty or cannot be read.
    void Play();
    // The one-shot's voice, for the few callers that follow it.
    VoiceHandle PlayOneShot(const SoundRef& clip, float volumeScale = 1.0f);
    // The same with a sound loaded beforehand (AudioSystem::Load), which skips the lookup by name.
    VoiceHandle PlayOneShot(SoundId clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay();
    SoundId ClipId();
    float Gain() const { return m_Mute ? 0.0f : m_Volume; }
    bool OwnsMusic() const;
    void ApplyGain();
    void StopClip();

    SoundRef m_Clip;
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    bool m_Music = false;

    AudioSystem* m_Audio = nullptr;
    SoundId m_ClipId = kNoSound;
    bool m_ClipResolved = false;
    VoiceHandle m_Voice;
    bool m_WarnedInactive = false;
};

}  // namespace engine
