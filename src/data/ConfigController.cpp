/*
 * Loads the authored tables, lays the player's stored knives and level prizes over them and saves
 * the knives again on the save event. LoadAuthoredTables runs once, from Awake or Setup, whichever
 * comes first, and ends by recording faults that make the game unplayable. Setup then reads the
 * stored files, checks them, saves them where needed and finishes purchases cut short.
 * ReloadAuthoredTable swaps a single monster or level table while the game runs, under the same
 * tests as at start-up.
 */
#include "data/ConfigController.h"

#include <spdlog/spdlog.h>

#include <initializer_list>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/AuthoredTable.h"
#include "data/DataController.h"
#include "data/PlayerData.h"
#include "data/PurchaseLedger.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

void ConfigController::Awake() {
    LoadAuthoredTables();
}

void ConfigController::LoadAuthoredTables() {
    // Awake and Setup may both call this; the flag makes the second call do nothing, so faults are
    // recorded once. A table that failed to load is not tried again here.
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
    CheckPlayable();
}

// Records and text are read into locals and moved in only after every test has passed, so a
// refused file leaves the running table untouched. The move replaces the whole list: pointers to
// its old records are not valid afterwards.
bool ConfigController::ReloadAuthoredTable(const std::string_view tableName, std::string& error) {
    std::string text;
    if (tableName == "MonsterConfig") {
        std::vector<MonsterData> monsters;
        if (!authored_table::Reload(tableName, text, monsters, error)) return false;
        // What start-up would refuse to play is refused here too: the game in play keeps its monsters.
        if (monsters.empty()) {
            error = "it holds no monster";
            return false;
        }
        MonsterConfig.ListMonsterData = std::move(monsters);
        MonsterConfig.DataJsonFile = std::move(text);
        return true;
    }
    for (LevelTableConfig* table : std::initializer_list<LevelTableConfig*>{
             &LevelConfig, &BonusModeConfig, &GhostModeConfig, &SolarSystemModeConfig, &OrcModeConfig,
             &SlimeModeConfig, &TutorialModeConfig}) {
        if (table->TableName() != tableName) continue;
        std::vector<LevelData> levels;
        if (!authored_table::Reload(tableName, text, levels, error)) return false;
        if (levels.empty()) {
            error = "it holds no level";
            return false;
        }
        // One level below 1 knife refuses the whole table, and `error` names the first such level:
        // with KnifeNumber 5, 0, 0 the second record is reported.
        for (const LevelData& level : levels)
            if (level.KnifeNumber < 1) {
                error = fmt::format("level {} has {} knives, so it can never be won", level.LevelId,
                                    level.KnifeNumber);
                return false;
            }
        table->ListLevelData = std::move(levels);
        table->DataJsonFile = std::move(text);
        return true;
    }
    error = "the table is not one that reloads while the game runs";
    return false;
}

// Records the fault and returns, so the checks go on and the list ends with each fault found, not
// only the first. The file's path is added only when a runtime is there to give the assets folder.
void ConfigController::Unplayable(const std::string_view table, const std::string_view why) {
    std::string fault = fmt::format("The game cannot be played: {}", why);
    if (engine::Runtime* runtime = engine::Runtime::Current())
        fault += fmt::format(
            " (authored table {})",
            (runtime->GetResources().AssetsDir() / "tables" / (std::string(table) + ".json")).string());
    spdlog::critical("{}", fault);
    m_UnplayableFaults.push_back(std::move(fault));
}

void ConfigController::CheckLevels(const LevelTableConfig& table) {
    if (table.ListLevelData.empty()) {
        Unplayable(table.TableName(), "it holds no level");
        return;
    }
    for (const LevelData& level : table.ListLevelData)
        if (level.KnifeNumber < 1)
            Unplayable(table.TableName(), fmt::format("level {} has {} knives, so it can never be won",
                                                      level.LevelId, level.KnifeNumber));
}

void ConfigController::CheckPlayable() {
    constexpr std::string_view kKnives = "KnifeConfig";
    if (KnifeConfig.ListKnifeData.empty()) Unplayable(kKnives, "it holds no knife");
    // Asked only of a list with knives in it, so an empty table yields one fault, not two.
    if (!KnifeConfig.ListKnifeData.empty() && !KnifeConfig.GetKnifeDataById(KnifeData::kDefaultKnifeId))
        Unplayable(kKnives, fmt::format("the default knife {} is missing", KnifeData::kDefaultKnifeId));
    for (const KnifeData& knife : KnifeConfig.ListKnifeData)
        if (knife.MaxLevel() < 1) Unplayable(kKnives, fmt::format("knife {} has no level records", knife.Id));
    if (MonsterConfig.ListMonsterData.empty()) Unplayable("MonsterConfig", "it holds no monster");
    for (const LevelTableConfig* table : {static_cast<const LevelTableConfig*>(&LevelConfig),
                                          static_cast<const LevelTableConfig*>(&BonusModeConfig),
                                          static_cast<const LevelTableConfig*>(&GhostModeConfig),
                                          static_cast<const LevelTableConfig*>(&SolarSystemModeConfig),
                                          static_cast<const LevelTableConfig*>(&OrcModeConfig),
                                          static_cast<const LevelTableConfig*>(&SlimeModeConfig),
                                          static_cast<const LevelTableConfig*>(&TutorialModeConfig)})
        CheckLevels(*table);
}

// LevelConfig and TutorialModeConfig are never returned from here; a mode not named gives none, so
// a caller must test the result.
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

// The order matters: the stored knives are completed from KnifeConfig, so the authored tables come
// first, and Recover works on both stored lists, so it comes last. Recover is skipped when no
// PlayerData is in the Locator by then.
void ConfigController::Setup() {
    LoadAuthoredTables();
    DataController::RemoveLeftoverTemporaries();
    SetupUserKnives();
    SetupLevelPrizes();
    // A purchase or prize claim cut short by a kill lands whole now.
    if (PlayerData* player = Locator::Get<PlayerData>())
        PurchaseLedger::Recover(*player, UserKnifeConfig, LevelPrizeConfig);
}

void ConfigController::SetupUserKnives() {
    StoredList<UserKnifeData> stored =
        DataController::ReadRecords<UserKnifeData>(DataController::UserKnifeConfigPath);
    // Without loaded records the list already in UserKnifeConfig is completed and used. It is
    // written out at once unless the state is Unreadable, where no save here replaces what is on
    // disk.
    if (stored.state != StoredFileState::Loaded) {
        UserKnifeConfig.CompleteWith(KnifeConfig);
        if (stored.state == StoredFileState::Unreadable)
            UserKnifeConfig.KeepStoredFile();
        else
            UserKnifeConfig.SaveDataConfig();
        return;
    }
    UserKnifeConfig.ListUserKnifeData = std::move(stored.records);
    UserKnifeConfig.CheckStoredList(KnifeConfig, stored.faults);
    // Kept in a variable because the completion must run even when there are faults; inside the
    // condition below, || would skip it.
    const bool completed = UserKnifeConfig.CompleteWith(KnifeConfig);
    // Copied before the save below, which writes the checked list to the stored file.
    // `stored.text` is still whole, as only the records were moved out.
    if (stored.faults.Count() > 0)
        DataController::KeepCorruptCopy(DataController::UserKnifeConfigPath, stored.text);
    if (stored.faults.Count() > 0 || completed) UserKnifeConfig.SaveDataConfig();
}

void ConfigController::SetupLevelPrizes() {
    StoredList<LevelPrizeData> stored =
        DataController::ReadRecords<LevelPrizeData>(DataController::LevelPrizeConfigPath);
    if (stored.state != StoredFileState::Loaded) {
        if (stored.state == StoredFileState::Unreadable)
            LevelPrizeConfig.KeepStoredFile();
        else
            LevelPrizeConfig.SaveDataConfig();
        return;
    }
    LevelPrizeConfig.LevelPrizeList = std::move(stored.records);
    LevelPrizeConfig.CheckStoredList(KnifeConfig, stored.faults);
    // No completion step here, unlike for the knives: a file with no faults needs no write.
    if (stored.faults.Count() == 0) return;
    DataController::KeepCorruptCopy(DataController::LevelPrizeConfigPath, stored.text);
    LevelPrizeConfig.SaveDataConfig();
}

void ConfigController::Start() {
    EventHandler::RegisterEvent(EventID::m_save_data, Delegate<>::Bind<&ConfigController::OnSaveData>(this));
    m_Registered = true;
}

void ConfigController::OnDestroy() {
    // An object destroyed before Start has nothing to unregister. The delegate is bound as in
    // Start so that it names the same registration; it holds `this`, so it must not outlive the
    // object.
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_save_data,
                                      Delegate<>::Bind<&ConfigController::OnSaveData>(this));
}

void ConfigController::OnSaveData() {
    UserKnifeConfig.SaveDataConfig();
}

bool ConfigController::SaveDataReward() const {
    // The list is reached through a pointer that a level controller must have set first; here it
    // is only read, and the result is then that of the write.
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
