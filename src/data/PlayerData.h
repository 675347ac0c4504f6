#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class IPreferences;
}

// The player's profile: coins, level, equipped knife, the switches, the game mode and the progress of
// the challenge and tutorial modes. Loaded whole from the platform's preferences store at wake-up and
// written through to it on every set, so memory and store always agree. Setting the coins, the knife
// and a higher level also tells the game through the event bus ("update_coin", "update_ChosenSkin",
// "levelup" with the new level). No set checks its value.
class PlayerData : public engine::Component {
public:
    // The switches store 1 for on and -1 for off, never 0.
    static constexpr std::int32_t kSwitchOn = 1;
    static constexpr std::int32_t kSwitchOff = -1;
    // The other position of a switch; anything that is not on counts as off.
    static constexpr std::int32_t ToggleSwitch(const std::int32_t state) {
        return state == kSwitchOn ? kSwitchOff : kSwitchOn;
    }

    // The key whose presence tells the start-up that stale files were already cleared.
    static constexpr std::string_view kBundleVersionKey = "BundleVersion";

    std::int32_t Coin() const { return m_coin; }
    void SetCoin(std::int32_t value);

    // The normal-mode level to play next. Every set first runs the rating check (the prompt opens when
    // the held level is 8); a rise then asks the HUD to refresh its challenge notice, writes
    // Highest_Level, writes the level and raises "levelup"; any other set writes the level only.
    std::int32_t CurrentLevel() const { return m_CurrentLevel; }
    void SetCurrentLevel(std::int32_t value);

    // The level most recently risen to (not the maximum ever reached); set by SetCurrentLevel.
    std::int32_t Highest_Level() const { return m_Highest_Level; }
    void SetHighest_Level(std::int32_t value);

    std::int32_t CurrentKnifeId() const { return m_CurrentKnifeId; }
    void SetCurrentKnifeId(std::int32_t value);

    std::int32_t SoundState() const { return m_SoundState; }
    void SetSoundState(std::int32_t value);
    std::int32_t MusicState() const { return m_MusicState; }
    void SetMusicState(std::int32_t value);
    std::int32_t VibrateState() const { return m_VibrateState; }
    void SetVibrateState(std::int32_t value);

    // The last GAME_MODE set, as its number.
    std::int32_t GameMode() const { return m_game_mode; }
    void SetGameMode(std::int32_t value);

    // The level inside the running challenge mode, shared by all of them (key "LevelBonusMode").
    std::int32_t LevelChallengeMode() const { return m_level_challenge_mode; }
    void SetLevelChallengeMode(std::int32_t value);

    std::int32_t LevelBonusModeUnlock() const { return m_level_bonus_mode_unlock; }
    void SetLevelBonusModeUnlock(std::int32_t value);

    // The id of the tutorial level in progress; 0 once the tutorial is over.
    std::int32_t LevelTutorialMode() const { return m_level_tutorial_mode; }
    void SetLevelTutorialMode(std::int32_t value);

    std::int32_t Is_First_Time_Open_Chest() const { return m_is_first_time_open_chest; }
    void SetIs_First_Time_Open_Chest(std::int32_t value);

    std::int32_t NumberWatchAds() const { return m_NumberWatchAds; }
    void SetNumberWatchAds(std::int32_t value);

    std::int32_t IsPlayedGDPRLevel() const { return m_IsPlayedGDPRLevel; }
    void SetIsPlayedGDPRLevel(std::int32_t value);
    std::int32_t LosingVirginity() const { return m_LosingVirginity; }
    void SetLosingVirginity(std::int32_t value);
    std::int32_t Is_Reset_Level() const { return m_is_reset_level; }
    void SetIs_Reset_Level(std::int32_t value);

    // True while "OpenGame" reads 0 (also when absent); read from the store on every access. Clearing
    // it writes 1.
    bool IsFirstOpenGame() const;
    void SetIsFirstOpenGame(bool value);

protected:
    // Writes "BundleVersion" (the application's version) when missing, then loads every key.
    void Awake() override;

private:
    engine::IPreferences& Store() const;
    void Write(std::string_view key, std::int32_t value) const;

    std::int32_t m_coin = 0;
    std::int32_t m_CurrentLevel = 1;
    std::int32_t m_Highest_Level = 1;
    std::int32_t m_CurrentKnifeId = 3002;
    std::int32_t m_SoundState = kSwitchOn;
    std::int32_t m_MusicState = kSwitchOn;
    std::int32_t m_VibrateState = kSwitchOn;
    std::int32_t m_game_mode = 1;
    std::int32_t m_level_challenge_mode = 1;
    std::int32_t m_level_bonus_mode_unlock = 0;
    std::int32_t m_level_tutorial_mode = 1;
    std::int32_t m_is_first_time_open_chest = 0;
    std::int32_t m_NumberWatchAds = 0;
    std::int32_t m_IsPlayedGDPRLevel = -1;
    std::int32_t m_LosingVirginity = 1;
    std::int32_t m_is_reset_level = 0;
};
