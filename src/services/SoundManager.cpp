#include "services/SoundManager.h"

#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

bool IsOn(const std::int32_t state) {
    return state == PlayerData::kSwitchOn;
}

engine::AudioSource& MakeChannel(engine::GameObject& parent, std::string name) {
    engine::GameObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    return source;
}

}  // namespace

std::span<const std::pair<std::string_view, SoundManager::SoundType>> SoundManager::AllSoundTypes() {
    return engine::EnumNames<SoundType>::values;
}

std::string_view SoundManager::NameOf(const SoundType type) {
    for (const auto& [name, value] : AllSoundTypes())
        if (value == type) return name;
    return {};
}

void SoundManager::Awake() {
    MonoSingleton<SoundManager>::Awake();
    if (!IsRegisteredInstance()) return;
    EnsureChannels();
    EnsureClipTable();
}

void SoundManager::EnsureChannels() {
    if (!SoundProcessor) SoundProcessor = &MakeChannel(GetGameObject(), "SoundProcessor");
    if (!BackgroundProcessor) {
        BackgroundProcessor = &MakeChannel(GetGameObject(), "BackgroundProcessor");
        BackgroundProcessor->SetMusic(true);
        BackgroundProcessor->SetLoop(true);
        BackgroundProcessor->SetClip(engine::SoundRef{std::string(kDefaultMusic)});
    }
}

void SoundManager::EnsureClipTable() {
    if (AudioClips.empty())
        for (const auto& [name, type] : AllSoundTypes())
            AudioClips.push_back({type, engine::SoundRef{std::string(name)}});
}

// Every clip is read at the first frame, so the first play of a sound in a level reads no file. Not at
// the wake-up: reading waits for the audio device, and the wake-ups come before the first picture (a
// sound played before this reads its own clip then).
void SoundManager::LoadClips() {
    engine::AudioSystem& audio = GetRuntime().Audio();
    for (const SoundAudioClip& entry : AudioClips)
        if (!entry.clip.Empty()) audio.Load(entry.clip.name);
}

const SoundManager::SoundAudioClip* SoundManager::FindClip(const SoundType type) const {
    for (const SoundAudioClip& entry : AudioClips)
        if (entry.type == type) return &entry;
    return nullptr;
}

void SoundManager::Start() {
    LoadClips();
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile) return;
    if (!IsOn(profile->SoundState())) SwitchSound(false);
    if (IsOn(profile->MusicState())) {
        if (BackgroundProcessor) BackgroundProcessor->Play();
    } else {
        SwitchMusic(false);
    }
}

void SoundManager::PlayAudioClip(const SoundType type, const bool isContinue) {
    if (!SoundProcessor) return;
    if (SoundProcessor->IsPlaying() && !isContinue) return;
    const SoundAudioClip* entry = FindClip(type);
    if (entry && !entry->clip.Empty()) SoundProcessor->PlayOneShot(entry->clip);
}

void SoundManager::SwitchSound(const bool on) {
    GetRuntime().Audio().SetEffectsMuted(!on);
}

// A game started with music off never started the channel: switching it on starts it, so the player
// hears it at once rather than at the next launch.
void SoundManager::SwitchMusic(const bool on) {
    GetRuntime().Audio().SetMusicMuted(!on);
    if (on && BackgroundProcessor && !BackgroundProcessor->IsPlaying()) BackgroundProcessor->Play();
}

void SoundManager::PlayBackgroundSound(const SoundType type) {
    if (!BackgroundProcessor) return;
    BackgroundProcessor->Stop();
    if (const SoundAudioClip* entry = FindClip(type)) {
        BackgroundProcessor->SetClip(entry->clip);
        BackgroundProcessor->Play();
    }
}

void SoundManager::StopSoundProcessor() {
    if (SoundProcessor && SoundProcessor->IsPlaying()) SoundProcessor->Stop();
}

void SoundManager::Play(const SoundType type) {
    if (SoundManager* sound = Live()) sound->PlayAudioClip(type, true);
}
