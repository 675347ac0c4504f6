#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"

// The game's sound effects and music. Effects are fired as overlapping one-shots on the effects
// channel, chosen by SoundType; the music loops on its own channel. The player's sound and music
// switches (1 on, -1 off) only mute: nothing starts or stops because of them.
class SoundManager : public MonoSingleton<SoundManager> {
public:
    // Stored and compared as these numbers (14, 15 and 17 name no sound).
    enum class SoundType : std::int32_t {
        BOSS_DIE = 0,
        BOSS_FREEZE = 1,
        BOSS_WARNING = 2,
        BOSS_ELECTRIC = 3,
        REFLECT_KNIFE = 4,
        COIN_COLLECTION = 5,
        KNIFE_SWIPE = 6,
        KNIFE_UNLOCK = 7,
        KNIFE_LEVELUP = 8,
        EARN_REWARD_01 = 9,
        EARN_REWARD_02 = 10,
        OPP_SHOW = 11,
        HIT_WEAKPOINT = 12,
        HIT_NORMAL = 13,
        LAUNCH_KNIFE = 16,
        READY = 18,
        LOSE_SHOW = 19,
        HURT_01 = 20,
        HURT_02 = 21,
        HURT_03 = 22,
        HURT_04 = 23,
        CLICK = 24,
    };

    // One entry of the effect table.
    struct SoundAudioClip {
        SoundType type = SoundType::CLICK;
        engine::SoundRef clip;

        template <class Self>
        static void DeclareFields(engine::FieldSet<Self>& f) {
            f.Add("type", &SoundAudioClip::type).Add("clip", &SoundAudioClip::clip);
        }
    };

    // Every SoundType with its name, which is also its clip's file name (sounds/<NAME>.wav).
    static std::span<const std::pair<std::string_view, SoundType>> AllSoundTypes();
    static std::string_view NameOf(SoundType type);
    // The music loop played when the music channel has no authored clip.
    static constexpr std::string_view kDefaultMusic = "music_loop";

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("SoundProcessor", &SoundManager::SoundProcessor)
            .Add("BackgroundProcessor", &SoundManager::BackgroundProcessor)
            .Add("AudioClips", &SoundManager::AudioClips);
    }

    // Fires the first table entry of that type once on the effects channel; while the channel plays
    // and isContinue is false, nothing. A type without an entry plays nothing.
    void PlayAudioClip(SoundType type, bool isContinue);
    // The live manager's PlayAudioClip(type, true), so it overlaps a sound already playing; nothing
    // without a manager. Play and the button CLICK are how every other part fires an effect.
    static void Play(SoundType type);
    static void PlayClick() { Play(SoundType::CLICK); }
    // The effects channel is muted exactly when `on` is false.
    void SwitchSound(bool on);
    // The music channel is muted exactly when `on` is false; switched on, a channel that never started
    // (music was off at launch) starts.
    void SwitchMusic(bool on);
    // Stops the music, gives it the clip of that type and plays it.
    void PlayBackgroundSound(SoundType type);
    // Stops the effects channel when it plays.
    void StopSoundProcessor();

    // The effects channel.
    engine::AudioSource* SoundProcessor = nullptr;
    // The music channel.
    engine::AudioSource* BackgroundProcessor = nullptr;
    std::vector<SoundAudioClip> AudioClips;

protected:
    // The singleton wake-up; channels and the effect table not authored are made here: a table of
    // every SoundType with its own clip, and a looping music channel on "music_loop".
    void Awake() override;
    // Reads every clip of the table; mutes the effects when the profile's SoundState is not 1; plays the
    // music when MusicState is 1, else mutes it.
    void Start() override;

private:
    void EnsureChannels();
    void EnsureClipTable();
    void LoadClips();
    // The first entry of that type, or none.
    const SoundAudioClip* FindClip(SoundType type) const;
};

template <>
struct engine::EnumNames<SoundManager::SoundType> {
    static constexpr std::pair<std::string_view, SoundManager::SoundType> values[] = {
        {"BOSS_DIE", SoundManager::SoundType::BOSS_DIE},
        {"BOSS_FREEZE", SoundManager::SoundType::BOSS_FREEZE},
        {"BOSS_WARNING", SoundManager::SoundType::BOSS_WARNING},
        {"BOSS_ELECTRIC", SoundManager::SoundType::BOSS_ELECTRIC},
        {"REFLECT_KNIFE", SoundManager::SoundType::REFLECT_KNIFE},
        {"COIN_COLLECTION", SoundManager::SoundType::COIN_COLLECTION},
        {"KNIFE_SWIPE", SoundManager::SoundType::KNIFE_SWIPE},
        {"KNIFE_UNLOCK", SoundManager::SoundType::KNIFE_UNLOCK},
        {"KNIFE_LEVELUP", SoundManager::SoundType::KNIFE_LEVELUP},
        {"EARN_REWARD_01", SoundManager::SoundType::EARN_REWARD_01},
        {"EARN_REWARD_02", SoundManager::SoundType::EARN_REWARD_02},
        {"OPP_SHOW", SoundManager::SoundType::OPP_SHOW},
        {"HIT_WEAKPOINT", SoundManager::SoundType::HIT_WEAKPOINT},
        {"HIT_NORMAL", SoundManager::SoundType::HIT_NORMAL},
        {"LAUNCH_KNIFE", SoundManager::SoundType::LAUNCH_KNIFE},
        {"READY", SoundManager::SoundType::READY},
        {"LOSE_SHOW", SoundManager::SoundType::LOSE_SHOW},
        {"HURT_01", SoundManager::SoundType::HURT_01},
        {"HURT_02", SoundManager::SoundType::HURT_02},
        {"HURT_03", SoundManager::SoundType::HURT_03},
        {"HURT_04", SoundManager::SoundType::HURT_04},
        {"CLICK", SoundManager::SoundType::CLICK}};
};
