/*
 * Keeps the player's profile in memory and mirrors every change to the platform's preferences
 * store. Awake fills the fields from the store through one table of keys, fields and ranges,
 * repairing values outside their range. After that, each profile setter updates its field and
 * writes the key at once, and the coin, level and knife setters also raise an event. Awake has to
 * run before the fields are used, since until then they hold only their defaults.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/GameEnums.h"
#include "core/Locator.h"
#include "data/ProfileNotices.h"
#include "data/StoredFaults.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/runtime/Runtime.h"

namespace {

namespace key {
// These strings are the names under which values lie in existing profiles. Changing one makes the
// old value unreachable, and the field would start from its default again.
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
// The stored name differs from the constant's name here, and again for the first-chest key below;
// the string is what counts for saved profiles.
constexpr std::string_view LevelChallengeMode = "LevelBonusMode";
constexpr std::string_view LevelBonusModeUnlock = "LevelBonusModeUnlock";
constexpr std::string_view Highest_Level = "Highest_Level";
constexpr std::string_view LevelTutorialMode = "LevelTutorialMode";
constexpr std::string_view Is_Reset_Level = "Is_Reset_Level";
constexpr std::string_view Is_First_Time_Open_Chest = "IFTOC";
// Not part of the load table in Awake: IsFirstOpenGame reads it straight from the store each time.
constexpr std::string_view OpenGame = "OpenGame";
}  // namespace key

// What a stored value outside its range becomes.
enum class OutOfRange {
    Clamp,    // the nearest end of the range (counts and levels)
    Default,  // the key's default (a mode the game does not know plays as the normal mode)
    Off,      // a switch that is neither on nor off counts, as before, as off
};

// Together with kMaxInt this spans every 32-bit value, so an entry with the default limits accepts
// whatever is stored.
constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
// Levels and counts stay far below the 32-bit limit, so one more of them can never overflow.
constexpr std::int32_t kMaxCount = StoredFaults::kMaxCount;

// Every profile key with its field and range, in the order the profile loads them.
struct StoredValue {
    std::string_view key;
    // A pointer to member lets the single loop in Awake read and write a different field for each
    // entry.
    std::int32_t PlayerData::*field;
    std::int32_t low = kAny;
    std::int32_t high = kMaxInt;
    OutOfRange fix = OutOfRange::Clamp;

    bool IsSwitch() const { return fix == OutOfRange::Off; }
    bool InRange(const std::int32_t value) const {
        // A switch has exactly two valid values, so low and high are not consulted for it.
        if (IsSwitch()) return value == PlayerData::kSwitchOn || value == PlayerData::kSwitchOff;
        return value >= low && value <= high;
    }
    // Called only for values that failed InRange. The fallback matters only for the Default rule;
    // Off and Clamp ignore it.
    std::int32_t Fixed(const std::int32_t value, const std::int32_t fallback) const {
        switch (fix) {
            case OutOfRange::Default:
                return fallback;
            case OutOfRange::Off:
                return PlayerData::kSwitchOff;
            case OutOfRange::Clamp:
                break;
        }
        // With a range starting at 1, a stored level of 0 or -3 becomes 1, and one above kMaxCount
        // becomes kMaxCount.
        return std::clamp(value, low, high);
    }
};

}  // namespace

// Fetched anew on each call and dereferenced unchecked, so the runtime and its preferences must
// exist before any method here that touches the store.
engine::IPreferences& PlayerData::Store() const {
    return *GetRuntime().Platform().preferences;
}

void PlayerData::Write(const std::string_view key, const std::int32_t value) const {
    Store().SetInt(key, value);
}

void PlayerData::Awake() {
    engine::IPreferences& store = Store();
    // Written only when the key is absent, so a version text already in the store is not replaced
    // by that of a later build.
    if (!store.HasKey(kBundleVersionKey)) {
        store.SetString(kBundleVersionKey, GetRuntime().Platform().version.GetText());
    }
    // The defaults are the fields' initial values. The knife id is checked against the catalogue by
    // its users; the three unused keys take any value.
    static constexpr StoredValue kLoadOrder[] = {
        {key::Coin, &PlayerData::m_coin, 0, kMaxInt},
        {key::IsPlayedGDPRLevel, &PlayerData::m_IsPlayedGDPRLevel},
        {key::NumberWatchAds, &PlayerData::m_NumberWatchAds, 0, kMaxInt},
        {key::CurrentLevel, &PlayerData::m_CurrentLevel, 1, kMaxCount},
        {key::CurrentKnifeId, &PlayerData::m_CurrentKnifeId},
        {key::SoundState, &PlayerData::m_SoundState, kAny, kMaxInt, OutOfRange::Off},
        {key::MusicState, &PlayerData::m_MusicState, kAny, kMaxInt, OutOfRange::Off},
        {key::VibrateState, &PlayerData::m_VibrateState, kAny, kMaxInt, OutOfRange::Off},
        {key::LosingVirginity, &PlayerData::m_LosingVirginity},
        {key::GameMode, &PlayerData::m_game_mode, static_cast<std::int32_t>(GAME_MODE::NORMAL_MODE),
         static_cast<std::int32_t>(GAME_MODE::SLIME_MODE), OutOfRange::Default},
        {key::LevelChallengeMode, &PlayerData::m_level_challenge_mode, 1, kMaxCount},
        {key::LevelBonusModeUnlock, &PlayerData::m_level_bonus_mode_unlock, 0, kMaxCount},
        {key::Highest_Level, &PlayerData::m_Highest_Level, 1, kMaxCount},
        {key::LevelTutorialMode, &PlayerData::m_level_tutorial_mode, 0, kMaxCount},
        {key::Is_Reset_Level, &PlayerData::m_is_reset_level},
        {key::Is_First_Time_Open_Chest, &PlayerData::m_is_first_time_open_chest, 0, 1},
    };
    for (const StoredValue& value : kLoadOrder) {
        // Must be read before the field is overwritten: at this point it still holds the initial
        // value, which serves both as the result for a missing key and as the replacement under
        // the Default rule.
        const std::int32_t fallback = this->*value.field;
        const std::int32_t stored = store.GetInt(value.key, fallback);
        if (value.InRange(stored)) {
            this->*value.field = stored;
            continue;
        }
        // The store is outside input: a value no set of the game writes is brought into range, said once
        // and written back, so the next start finds it whole.
        const std::int32_t fixed = value.Fixed(stored, fallback);
        spdlog::warn("Profile value {} = {} is out of its range; {} is used", value.key, stored, fixed);
        this->*value.field = fixed;
        // Writes directly instead of going through the setter, so a repair during loading raises
        // no events and runs none of the level-up steps.
        Write(value.key, fixed);
    }
}

// Field and store are updated before the event, so a listener that reads the coins back sees the
// new amount. Like the other setters it stores the value as given; ranges are checked only in
// Awake, so callers must keep to them.
void PlayerData::SetCoin(const std::int32_t value) {
    m_coin = value;
    Write(key::Coin, value);
    EventHandler::ExecuteEvent(EventID::m_update_coin);
}

// Only a rise counts as a level-up: going from 7 to 8 gives the challenge notice, sets the highest
// level and raises the event, while setting 8 again or going back to 3 just stores the value.
void PlayerData::SetCurrentLevel(const std::int32_t value) {
    // Runs on every call, before any field changes, so the prompt sees the profile with the old
    // level. It is skipped when no prompt is registered.
    if (IRatePrompt* prompt = Locator::Get<IRatePrompt>()) prompt->CheckRateApp(*this);
    if (m_CurrentLevel < value) {
        if (IChallengeNotice* notice = Locator::Get<IChallengeNotice>())
            notice->CheckNotificationChallenge();
        else
            spdlog::debug("PlayerData: nothing takes the challenge notice");
        SetHighest_Level(value);
        m_CurrentLevel = value;
        Write(key::CurrentLevel, value);
        // Raised last, when both the highest and the current level are already set and written, so
        // listeners find a consistent profile.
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

// The id is not checked against the knife catalogue here; users of the id do that. The event
// follows the write, so listeners read the new knife.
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

// Takes the number of a GAME_MODE. One outside the range in Awake's table would be kept for this
// session and replaced by the default mode at the next load.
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

// Awake accepts only 0 and 1 for this key and clamps anything else, so 5 would come back as 1.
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
    // A missing key reads as 0, so a new profile counts as a first opening until
    // SetIsFirstOpenGame(false) stores 1.
    return Store().GetInt(key::OpenGame, 0) == 0;
}

void PlayerData::SetIsFirstOpenGame(const bool value) {
    // The stored number is the inverse of the flag: true writes 0 and false writes 1. It must stay
    // in step with the test in IsFirstOpenGame.
    Write(key::OpenGame, value ? 0 : 1);
}
