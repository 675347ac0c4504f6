#include "data/PlayerData.h"

#include <spdlog/spdlog.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ProfileNotices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/runtime/Runtime.h"

namespace {

namespace key {
constexpr std::string_view Coin = "Coin";
constexpr std::string_view IsPlayedGDPRLevel = "IsPlayedGDPRLevel";
constexpr std::string_view NumberWatchAds = "NumberWatchAds";
constexpr std::string_view CurrentLevel = "CurrentLevel";
constexpr std::string_view CurrentKnifeId = "CurrentKnifeId";
constexpr std::string_view SoundState = "SoundState";
constexpr std::string_view MusicState = "MusicState";
constexpr std::string_view VibrateState = "VibrateState";
constexpr std::string_view LosingVirginity = "LosingVirginity";
constexpr std::string_view GameMode = "GameMode";
constexpr std::string_view LevelChallengeMode = "LevelBonusMode";
constexpr std::string_view LevelBonusModeUnlock = "LevelBonusModeUnlock";
constexpr std::string_view Highest_Level = "Highest_Level";
constexpr std::string_view LevelTutorialMode = "LevelTutorialMode";
constexpr std::string_view Is_Reset_Level = "Is_Reset_Level";
constexpr std::string_view Is_First_Time_Open_Chest = "IFTOC";
constexpr std::string_view OpenGame = "OpenGame";
}  // namespace key

// Every profile key with its field, in the order the profile loads them.
struct StoredValue {
    std::string_view key;
    std::int32_t PlayerData::*field;
};

}  // namespace

engine::IPreferences& PlayerData::Store() const {
    return *GetRuntime().Platform().preferences;
}

void PlayerData::Write(const std::string_view key, const std::int32_t value) const {
    Store().SetInt(key, value);
}

void PlayerData::Awake() {
    engine::IPreferences& store = Store();
    if (!store.HasKey(kBundleVersionKey)) {
        store.SetString(kBundleVersionKey, GetRuntime().Platform().version.GetText());
    }
    // The defaults are the fields' initial values.
    static constexpr StoredValue kLoadOrder[] = {
        {key::Coin, &PlayerData::m_coin},
        {key::IsPlayedGDPRLevel, &PlayerData::m_IsPlayedGDPRLevel},
        {key::NumberWatchAds, &PlayerData::m_NumberWatchAds},
        {key::CurrentLevel, &PlayerData::m_CurrentLevel},
        {key::CurrentKnifeId, &PlayerData::m_CurrentKnifeId},
        {key::SoundState, &PlayerData::m_SoundState},
        {key::MusicState, &PlayerData::m_MusicState},
        {key::VibrateState, &PlayerData::m_VibrateState},
        {key::LosingVirginity, &PlayerData::m_LosingVirginity},
        {key::GameMode, &PlayerData::m_game_mode},
        {key::LevelChallengeMode, &PlayerData::m_level_challenge_mode},
        {key::LevelBonusModeUnlock, &PlayerData::m_level_bonus_mode_unlock},
        {key::Highest_Level, &PlayerData::m_Highest_Level},
        {key::LevelTutorialMode, &PlayerData::m_level_tutorial_mode},
        {key::Is_Reset_Level, &PlayerData::m_is_reset_level},
        {key::Is_First_Time_Open_Chest, &PlayerData::m_is_first_time_open_chest},
    };
    for (const StoredValue& value : kLoadOrder)
        this->*value.field = store.GetInt(value.key, this->*value.field);
}

void PlayerData::SetCoin(const std::int32_t value) {
    m_coin = value;
    Write(key::Coin, value);
    EventHandler::ExecuteEvent(EventID::m_update_coin);
}

void PlayerData::SetCurrentLevel(const std::int32_t value) {
    if (IRatePrompt* prompt = Locator::Get<IRatePrompt>()) prompt->CheckRateApp(*this);
    if (m_CurrentLevel < value) {
        if (IChallengeNotice* notice = Locator::Get<IChallengeNotice>())
            notice->CheckNotificationChallenge();
        else
            spdlog::debug("PlayerData: nothing takes the challenge notice");
        SetHighest_Level(value);
        m_CurrentLevel = value;
        Write(key::CurrentLevel, value);
        EventHandler::ExecuteEvent(EventID::m_levelup, value);
        return;
    }
    m_CurrentLevel = value;
    Write(key::CurrentLevel, value);
}

void PlayerData::SetHighest_Level(const std::int32_t value) {
    m_Highest_Level = value;
    Write(key::Highest_Level, value);
}

void PlayerData::SetCurrentKnifeId(const std::int32_t value) {
    m_CurrentKnifeId = value;
    Write(key::CurrentKnifeId, value);
    EventHandler::ExecuteEvent(EventID::m_update_ChosenSkin);
}

void PlayerData::SetSoundState(const std::int32_t value) {
    m_SoundState = value;
    Write(key::SoundState, value);
}

void PlayerData::SetMusicState(const std::int32_t value) {
    m_MusicState = value;
    Write(key::MusicState, value);
}

void PlayerData::SetVibrateState(const std::int32_t value) {
    m_VibrateState = value;
    Write(key::VibrateState, value);
}

void PlayerData::SetGameMode(const std::int32_t value) {
    m_game_mode = value;
    Write(key::GameMode, value);
}

void PlayerData::SetLevelChallengeMode(const std::int32_t value) {
    m_level_challenge_mode = value;
    Write(key::LevelChallengeMode, value);
}

void PlayerData::SetLevelBonusModeUnlock(const std::int32_t value) {
    m_level_bonus_mode_unlock = value;
    Write(key::LevelBonusModeUnlock, value);
}

void PlayerData::SetLevelTutorialMode(const std::int32_t value) {
    m_level_tutorial_mode = value;
    Write(key::LevelTutorialMode, value);
}

void PlayerData::SetIs_First_Time_Open_Chest(const std::int32_t value) {
    m_is_first_time_open_chest = value;
    Write(key::Is_First_Time_Open_Chest, value);
}

void PlayerData::SetNumberWatchAds(const std::int32_t value) {
    m_NumberWatchAds = value;
    Write(key::NumberWatchAds, value);
}

void PlayerData::SetIsPlayedGDPRLevel(const std::int32_t value) {
    m_IsPlayedGDPRLevel = value;
    Write(key::IsPlayedGDPRLevel, value);
}

void PlayerData::SetLosingVirginity(const std::int32_t value) {
    m_LosingVirginity = value;
    Write(key::LosingVirginity, value);
}

void PlayerData::SetIs_Reset_Level(const std::int32_t value) {
    m_is_reset_level = value;
    Write(key::Is_Reset_Level, value);
}

bool PlayerData::IsFirstOpenGame() const {
    return Store().GetInt(key::OpenGame, 0) == 0;
}

void PlayerData::SetIsFirstOpenGame(const bool value) {
    Write(key::OpenGame, value ? 0 : 1);
}
