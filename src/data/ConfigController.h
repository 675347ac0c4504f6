#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/BonusModeConfig.h"
#include "data/ChestRewardConfig.h"
#include "data/GhostModeConfig.h"
#include "data/KnifeConfig.h"
#include "data/LevelConfig.h"
#include "data/LevelPrizeConfig.h"
#include "data/MonsterConfig.h"
#include "data/OrcModeConfig.h"
#include "data/RewardItem.h"
#include "data/SlimeModeConfig.h"
#include "data/SolarSystemModeConfig.h"
#include "data/SpriteKnifeConfig.h"
#include "data/TutorialModeConfig.h"
#include "data/UserKnifeConfig.h"
#include "engine/scene/Component.h"

// The owner of every configuration table. The authored tables load at wake-up from
// assets/tables/<table>.json; Setup() then brings in the player's two mutable tables (knife ownership
// and level prizes) from their data files, or writes the authored ones where a file is missing or
// does not parse. Callers reach the tables here and never copy the lists.
class ConfigController : public engine::Component {
public:
    ::MonsterConfig MonsterConfig;
    ::LevelConfig LevelConfig;
    ::BonusModeConfig BonusModeConfig;
    ::GhostModeConfig GhostModeConfig;
    ::SolarSystemModeConfig SolarSystemModeConfig;
    ::OrcModeConfig OrcModeConfig;
    ::SlimeModeConfig SlimeModeConfig;
    ::TutorialModeConfig TutorialModeConfig;
    ::KnifeConfig KnifeConfig;
    ::UserKnifeConfig UserKnifeConfig;
    ::SpriteKnifeConfig SpriteKnifeConfig;
    ::LevelPrizeConfig LevelPrizeConfig;
    ::ChestRewardConfig ChestRewardConfig;

    // The level table of a challenge mode (BONUS, GHOST, ORC, SOLAR_SYSTEM, SLIME); none for any other.
    const LevelTableConfig* ChallengeTable(GAME_MODE mode) const;

    // Called once at start-up, after the profile has loaded. A saved knife list is completed with the
    // catalogue's knives it lacks and its levels kept within each knife's records (written back when
    // that changed anything).
    void Setup();

    // Writes the level controller's pending rewards to "RewardChallengeModePath". Clearing the list after
    // a claim, and saving it then, is the caller's part. False (logged) without a source or when the
    // write failed.
    bool SaveDataReward() const;
    // The level controller points this at its ListRewardItem at its wake-up, and back to none when it
    // is destroyed.
    void SetListRewardItemSource(const std::vector<RewardItem>* listRewardItem) {
        m_ListRewardItem = listRewardItem;
    }

    // Maintenance reset: saves then reloads the monster, level, bonus, ghost, tutorial, knife,
    // user-knife and prize tables, then clears the whole preferences store.
    void RemoveAllData();

    // Loads the authored tables; runs at wake-up, and at most once. Tables that leave the game
    // unplayable are logged as critical errors naming their file and listed in UnplayableFaults().
    void LoadAuthoredTables();

    // What makes the authored tables unplayable (no knife, no default knife, a knife without levels,
    // no monster, no level, a level with no knives to throw), one line each naming the file; empty when
    // the game can be played. For the start-up to refuse to play when it is not.
    const std::vector<std::string>& UnplayableFaults() const { return m_UnplayableFaults; }

    // A designer changed an authored table's file while the game runs: the monster, level, challenge and
    // tutorial tables load it again. A file that does not parse, or that start-up would refuse to play
    // (no record, a level without knives), keeps the table as it was; false with the reason in `error`
    // then, or when `tableName` is not one of these tables. The player's own tables (knife ownership,
    // prizes) are never reloaded this way.
    bool ReloadAuthoredTable(std::string_view tableName, std::string& error);

protected:
    void Awake() override;
    // Registers for "save_data": every raise writes the user-knife file.
    void Start() override;
    void OnDestroy() override;

private:
    void OnSaveData();
    void CheckPlayable();
    void CheckLevels(const LevelTableConfig& table);
    void Unplayable(std::string_view table, std::string_view why);
    void SetupUserKnives();
    void SetupLevelPrizes();

    const std::vector<RewardItem>* m_ListRewardItem = nullptr;
    std::vector<std::string> m_UnplayableFaults;
    bool m_Loaded = false;
    bool m_Registered = false;
};
