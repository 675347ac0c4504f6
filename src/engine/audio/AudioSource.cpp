/*
 * Plays an object's clip, one-shot sounds or music through the shared audio system. Voices and
 * music are started with this source's InstanceId as owner, so later gain changes and stops can
 * reach one-shots whose handles are not kept here. m_Voice holds just the voice started by Play.
 * The single music channel may pass to another owner, so its gain and stop calls are made only
 * while OwnsMusic is true.
 */
#include "engine/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
float Unit(float value) {
    // Written so that NaN fails the first comparison and gives 0, as negative values do; 1.5 gives
    // 1.
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}
}  // namespace

AudioSource::~AudioSource() {
    // Also when the scene is dropped without hooks: nothing of this source may outlive it.
    if (!m_Audio) return;
    m_Audio->StopOwner(InstanceId());
    if (OwnsMusic()) m_Audio->StopMusic();
}

void AudioSource::Awake() {
    m_Audio = &GetRuntime().Audio();
}

void AudioSource::OnEnable() {
    // Runs each time the component is enabled, not just the first time.
    if (m_PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(const SoundRef& clip) {
    // Setting the same clip again leaves its playback undisturbed.
    if (clip == m_Clip) return;
    StopClip();
    m_Clip = clip;
    // The new clip is looked up at the next Play, not here.
    m_ClipResolved = false;
    m_ClipId = kNoSound;
}

void AudioSource::SetVolume(float volume) {
    m_Volume = Unit(volume);
    ApplyGain();
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    ApplyGain();
}

void AudioSource::SetMusic(bool music) {
    if (music == m_Music) return;
    StopClip();
    m_Music = music;
    // Music and ordinary clips are loaded by different calls, so the id has to be fetched again.
    m_ClipResolved = false;
}

bool AudioSource::OwnsMusic() const {
    return m_Audio && m_Audio->MusicOwner() == InstanceId();
}

void AudioSource::ApplyGain() {
    if (!m_Audio) return;
    m_Audio->SetOwnerGain(InstanceId(), Gain());
    if (OwnsMusic()) m_Audio->SetMusicGain(Gain());
}

bool AudioSource::CanPlay() {
    if (m_Audio && IsActiveAndEnabled()) return true;
    if (!m_WarnedInactive) {
        // One warning per source, so repeated calls do not flood the log.
        m_WarnedInactive = true;
        spdlog::warn("Audio: the AudioSource of \"{}\" is not active; it plays nothing until it is",
                     GetGameObject().Path());
    }
    return false;
}

SoundId AudioSource::ClipId() {
    if (!m_ClipResolved) {
        // A music source streams its clip; reading it as a clip too would hold the whole track decoded.
        m_ClipId = m_Music ? m_Audio->LoadMusic(m_Clip.name) : m_Audio->Load(m_Clip.name);
        // A failed lookup is remembered too: kNoSound stays until SetClip or SetMusic asks for a
        // new one. Callers go through CanPlay first, which ensures m_Audio is set.
        m_ClipResolved = true;
    }
    return m_ClipId;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    const SoundId clip = ClipId();
    if (clip == kNoSound) return;
    if (m_Music) {
        MusicOptions options;
        options.loop = m_Loop;
        options.ownerGain = Gain();
        options.owner = InstanceId();
        m_Audio->PlayMusic(clip, options);
        return;
    }
    // Playing again restarts the clip instead of layering it; one-shots of this source play on.
    m_Audio->Stop(m_Voice);
    VoiceOptions options;
    options.ownerGain = Gain();
    options.loop = m_Loop;
    options.owner = InstanceId();
    m_Voice = m_Audio->Play(clip, options);
}

VoiceHandle AudioSource::PlayOneShot(const SoundRef& clip, float volumeScale) {
    // Tested before the load because m_Audio is null until Awake.
    if (!CanPlay()) return {};
    return PlayOneShot(m_Audio->Load(clip.name), volumeScale);
}

VoiceHandle AudioSource::PlayOneShot(SoundId clip, float volumeScale) {
    if (!CanPlay() || clip == kNoSound) return {};
    VoiceOptions options;
    options.volume = volumeScale;
    options.ownerGain = Gain();
    options.owner = InstanceId();
    return m_Audio->Play(clip, options);
}

void AudioSource::StopClip() {
    if (!m_Audio) return;
    // Stops by voice handle, so one-shots continue when the clip or the music setting changes;
    // Stop goes by owner and ends them too.
    m_Audio->Stop(m_Voice);
    m_Voice = {};
    if (OwnsMusic()) m_Audio->StopMusic();
}

void AudioSource::Stop() {
    if (!m_Audio) return;
    m_Audio->StopOwner(InstanceId());
    m_Voice = {};
    if (OwnsMusic()) m_Audio->StopMusic();
}

bool AudioSource::IsPlaying() const {
    if (!m_Audio) return false;
    // The voices are asked for by owner, so a one-shot still sounding counts as playing.
    return m_Audio->IsOwnerPlaying(InstanceId()) || (OwnsMusic() && m_Audio->IsMusicPlaying());
}

}  // namespace engine
