#include "data/ConfigController.h"

#include <spdlog/spdlog.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/DataController.h"
#include "data/PlayerData.h"
#include "data/PurchaseLedger.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/runtime/Runtime.h"

void ConfigController::Awake() {
    LoadAuthoredTables();
}

void ConfigController::LoadAuthoredTables() {
    if (m_Loaded) return;
    m_Loaded = true;
    MonsterConfig.LoadDataJsonFile();
    LevelConfig.LoadDataJsonFile();
    BonusModeConfig.LoadDataJsonFile();
    GhostModeConfig.LoadDataJsonFile();
    SolarSystemModeConfig.LoadDataJsonFile();
    OrcModeConfig.LoadDataJsonFile();
    SlimeModeConfig.LoadDataJsonFile();
    TutorialModeConfig.LoadDataJsonFile();
    KnifeConfig.LoadDataJsonFile();
    UserKnifeConfig.LoadDataJsonFile();
    SpriteKnifeConfig.LoadDataJsonFile();
    LevelPrizeConfig.LoadDataJsonFile();
    ChestRewardConfig.LoadDataJsonFile();
}

const LevelTableConfig* ConfigController::ChallengeTable(const GAME_MODE mode) const {
    switch (mode) {
        case GAME_MODE::BONUS_MODE:
            return &BonusModeConfig;
        case GAME_MODE::GHOST_MODE:
            return &GhostModeConfig;
        case GAME_MODE::ORC_MODE:
            return &OrcModeConfig;
        case GAME_MODE::SOLAR_SYSTEM_MODE:
            return &SolarSystemModeConfig;
        case GAME_MODE::SLIME_MODE:
            return &SlimeModeConfig;
        default:
            return nullptr;
    }
}

void ConfigController::Setup() {
    LoadAuthoredTables();
    SetupUserKnives();
    SetupLevelPrizes();
    // A purchase or prize claim cut short by a kill lands whole now.
    if (PlayerData* player = Locator::Get<PlayerData>())
        PurchaseLedger::Recover(*player, UserKnifeConfig, LevelPrizeConfig);
}

void ConfigController::SetupUserKnives() {
    auto saved = DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath);
    if (!saved) {
        UserKnifeConfig.CompleteWith(KnifeConfig);
        UserKnifeConfig.SaveDataConfig();
        return;
    }
    UserKnifeConfig.ListUserKnifeData = std::move(*saved);
    if (UserKnifeConfig.CompleteWith(KnifeConfig)) UserKnifeConfig.SaveDataConfig();
}

void ConfigController::SetupLevelPrizes() {
    auto saved = DataController::ReadList<LevelPrizeData>(DataController::LevelPrizeConfigPath);
    if (!saved) {
        LevelPrizeConfig.SaveDataConfig();
        return;
    }
    LevelPrizeConfig.LevelPrizeList = std::move(*saved);
}

void ConfigController::Start() {
    EventHandler::RegisterEvent(EventID::m_save_data, Delegate<>::Bind<&ConfigController::OnSaveData>(this));
    m_Registered = true;
}

void ConfigController::OnDestroy() {
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_save_data,
                                      Delegate<>::Bind<&ConfigController::OnSaveData>(this));
}

void ConfigController::OnSaveData() {
    UserKnifeConfig.SaveDataConfig();
}

bool ConfigController::SaveDataReward() const {
    if (!m_ListRewardItem) {
        spdlog::error("ConfigController::SaveDataReward: no level controller has set its reward list");
        return false;
    }
    return DataController::WriteList(DataController::RewardChallengeModePath, *m_ListRewardItem);
}

void ConfigController::RemoveAllData() {
    MonsterConfig.SaveDataConfig();
    MonsterConfig.UpdateDataConfig();
    LevelConfig.SaveDataConfig();
    LevelConfig.UpdateDataConfig();
    BonusModeConfig.SaveDataConfig();
    BonusModeConfig.UpdateDataConfig();
    GhostModeConfig.SaveDataConfig();
    GhostModeConfig.UpdateDataConfig();
    TutorialModeConfig.SaveDataConfig();
    TutorialModeConfig.UpdateDataConfig();
    KnifeConfig.SaveDataConfig();
    KnifeConfig.UpdateDataConfig();
    UserKnifeConfig.SaveDataConfig();
    UserKnifeConfig.UpdateDataConfig();
    LevelPrizeConfig.SaveDataConfig();
    LevelPrizeConfig.UpdateDataConfig();
    GetRuntime().Platform().preferences->DeleteAll();
}
