/*
 * Checks how ConfigController loads, repairs and saves the game's tables, and whether the shipped
 * tables keep the rules the code leans on. The shipped JSON is the starting point: Setup takes the
 * player's saved knife and prize lists from the data folder where they exist and can be read, and
 * falls back to the authored lists otherwise. Later saves are started by the "save_data" event, by
 * SaveDataReward or by RemoveAllData. ConfigControllerTest creates the controller on first use, so
 * a test can write saved files before it exists. AuthoredTablesTest builds on that fixture and
 * walks through the loaded tables without saving anything.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/DataController.h"
#include "data/KnifeDraw.h"
#include "data/PlayerData.h"
#include "data_test_support.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"

namespace {

using data_test::DataFiles;
using data_test::LogCapture;
using data_test::ReadDataFile;
using data_test::WriteDataFile;

class ConfigControllerTest : public ::testing::Test {
protected:
    // Creates the controller on the first call and returns the same one afterwards. The tables
    // load as the component is added, so the moment of the first call matters to tests that
    // capture the log.
    ConfigController& Config() {
        if (!m_Config) {
            engine::GameObject& holder = runtime.GetScene().CreateObject("Facade");
            holder.AddComponent<PlayerData>();
            m_Config = &holder.AddComponent<ConfigController>();
        }
        return *m_Config;
    }
    // The authored list of a table, as the game ships it.
    template <class T>
    std::vector<T> Authored(const std::string& table) {
        // Reads the shipped file directly, going round the controller, so that it can serve as the
        // expected value. The name must belong to a table that exists and parses, since both
        // results are dereferenced unchecked.
        return *DataController::ParseTo<std::vector<T>>(*engine::AtomicFile::ReadText(
            std::filesystem::path(BLADESPIN_ASSETS) / "tables" / (table + ".json")));
    }

    // Declared before the runtime, so it is constructed first and destroyed last.
    data_test::BusReset bus;
    engine::Runtime runtime{data_test::Options()};
    ConfigController* m_Config = nullptr;
};

TEST_F(ConfigControllerTest, SetupOnAFreshFolderWritesTheTwoMutableTables) {
    Config().Setup();
    EXPECT_EQ(DataFiles(runtime), (std::vector<std::string>{"LevelPrizeConfig", "UserKnifeConfig"}))
        << "and no RewardChallengeModePath";
    EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath),
              Authored<UserKnifeData>("UserKnifeConfig"));
    EXPECT_EQ(DataController::ReadList<LevelPrizeData>(DataController::LevelPrizeConfigPath),
              Authored<LevelPrizeData>("LevelPrizeConfig"));
    EXPECT_EQ(ReadDataFile(runtime, "UserKnifeConfig").find('\n'), std::string::npos) << "compact";
}

TEST_F(ConfigControllerTest, SetupLoadsTheSavedTables) {
    std::vector<UserKnifeData> owned = Authored<UserKnifeData>("UserKnifeConfig");
    // The fields are id, level and pieces: the fourth knife is saved at level 2 with 5 pieces,
    // which differs from the authored list and shows which source was loaded.
    owned[3] = {owned[3].KnifeId, 2, 5};
    std::vector<LevelPrizeData> prizes = Authored<LevelPrizeData>("LevelPrizeConfig");
    prizes[0].IsReceived = true;
    ASSERT_TRUE(DataController::WriteList(DataController::UserKnifeConfigPath, owned));
    ASSERT_TRUE(DataController::WriteList(DataController::LevelPrizeConfigPath, prizes));
    // Kept as raw text, so that even a rewrite with equal values but another layout would be
    // noticed.
    const std::string savedKnives = ReadDataFile(runtime, "UserKnifeConfig");
    Config().Setup();
    EXPECT_EQ(Config().UserKnifeConfig.ListUserKnifeData, owned);
    EXPECT_EQ(Config().LevelPrizeConfig.LevelPrizeList, prizes);
    EXPECT_EQ(ReadDataFile(runtime, "UserKnifeConfig"), savedKnives) << "a complete list is not rewritten";
}

TEST_F(ConfigControllerTest, AStoredFileThatDoesNotParseIsMovedAsideAndReplacedByTheAuthoredTable) {
    for (const std::string name : {"UserKnifeConfig", "LevelPrizeConfig"}) {
        // Each name gets its own bus, runtime and data folder, so the file moved aside in one
        // round is not counted in the next.
        data_test::BusReset freshBus;
        engine::Runtime rt(data_test::Options());
        // Cut off inside the first record: neither the object nor the array is closed, so parsing
        // must fail.
        WriteDataFile(rt, name, "[{\"KnifeId\":3002");
        const LogCapture log;
        ConfigController& config = rt.GetScene().CreateObject("Config").AddComponent<ConfigController>();
        config.Setup();
        EXPECT_EQ(log.Errors(name), 1) << name;
        // The unreadable file is kept under its name plus ".corrupt-" and a suffix, so the
        // player's data is not overwritten by the fresh copy.
        EXPECT_EQ(DataFiles(rt, name + ".corrupt-").size(), 1u) << name;
        // The two lists have different element types; turning both into JSON text lets one
        // comparison serve either table.
        const std::string inMemory = name == "UserKnifeConfig"
                                         ? DataController::ToJson(config.UserKnifeConfig.ListUserKnifeData)
                                         : DataController::ToJson(config.LevelPrizeConfig.LevelPrizeList);
        const std::string authored = name == "UserKnifeConfig"
                                         ? DataController::ToJson(Authored<UserKnifeData>(name))
                                         : DataController::ToJson(Authored<LevelPrizeData>(name));
        EXPECT_EQ(inMemory, authored) << name;
        EXPECT_EQ(ReadDataFile(rt, name), authored) << name << " is written anew";
    }
}

TEST_F(ConfigControllerTest, ASavedListMissingKnivesIsCompletedAndWrittenBack) {
    // One knife is saved, with level 99 above what the catalogue allows. Setup must lower it to
    // that knife's MaxLevel, keep its 1 piece and add the knives that are missing.
    ASSERT_TRUE(DataController::WriteList(DataController::UserKnifeConfigPath,
                                          std::vector<UserKnifeData>{{3009, 99, 1}}));
    Config().Setup();
    const UserKnifeConfig& user = Config().UserKnifeConfig;
    EXPECT_EQ(user.ListUserKnifeData.size(), Config().KnifeConfig.ListKnifeData.size());
    EXPECT_EQ(*user.GetKnifeDataById(3009),
              (UserKnifeData{3009, Config().KnifeConfig.GetKnifeDataById(3009)->MaxLevel(), 1}));
    EXPECT_EQ(user.GetKnifeDataById(3002)->KnifeLevel, 1) << "the default knife is owned";
    EXPECT_EQ(user.GetKnifeDataById(3018)->KnifeLevel, 0);
    // The repaired list has to reach the file as well, not just memory.
    EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath),
              user.ListUserKnifeData);
}

TEST_F(ConfigControllerTest, EverySaveDataRaiseWritesTheOwnershipFile) {
    Config().Setup();
    // Without this frame nothing would be listening when the event is raised, and the file would
    // keep its old content.
    runtime.Frame(1.0f / 60);  // Start registers for "save_data"
    // Changes the list in memory; the file still holds 0 or whatever was authored until the event
    // is raised.
    Config().UserKnifeConfig.GetKnifeDataById(3001)->piece = 4;
    EventHandler::ExecuteEvent(EventID::m_save_data);
    EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath),
              Config().UserKnifeConfig.ListUserKnifeData);
    EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath)->front(),
              (UserKnifeData{3001, 0, 4}))
        << "pieces of a locked knife keep it locked";
}

TEST_F(ConfigControllerTest, SaveDataRewardWritesTheLevelControllersList) {
    const LogCapture log;
    // With no list to read from, the save returns false, logs one error and creates no file.
    EXPECT_FALSE(Config().SaveDataReward()) << "no level controller yet";
    EXPECT_EQ(log.Errors("SaveDataReward"), 1);
    EXPECT_FALSE(DataController::IsExist(DataController::RewardChallengeModePath));

    GameController& controller =
        runtime.GetScene().CreateObject("GameController").AddComponent<GameController>();
    // Hands over the address of the vector, not its contents, so the edits made below are saved
    // without setting the source again. The controller must outlive its use.
    Config().SetListRewardItemSource(&controller.ListRewardItem);
    // The reward type is saved as its number, so COIN appears as 5 and WEAPON_TYPE1 as 1 in the
    // text below.
    controller.ListRewardItem.push_back({REWARD_TYPE::COIN, 0, 50});
    controller.ListRewardItem.push_back({REWARD_TYPE::WEAPON_TYPE1, 3006, 1});
    ASSERT_TRUE(Config().SaveDataReward());
    EXPECT_EQ(ReadDataFile(runtime, "RewardChallengeModePath"),
              R"([{"REWARD_TYPE":5,"Id":0,"number":50},{"REWARD_TYPE":1,"Id":3006,"number":1}])");
    controller.ListRewardItem.clear();  // a claim empties the list, then saves it
    ASSERT_TRUE(Config().SaveDataReward());
    // Clearing the list overwrites the file with an empty array instead of leaving the claimed
    // rewards in it.
    EXPECT_EQ(ReadDataFile(runtime, "RewardChallengeModePath"), "[]");
}

TEST_F(ConfigControllerTest, RemoveAllDataSavesAndReloadsEightTablesThenClearsThePreferences) {
    Config().Setup();
    runtime.Platform().preferences->SetInt("Coin", 500);
    // An unsaved change in memory, which the reload has to discard: the level goes from 3 back to
    // the authored 0.
    Config().UserKnifeConfig.GetKnifeDataById(3001)->KnifeLevel = 3;
    Config().RemoveAllData();
    EXPECT_FALSE(runtime.Platform().preferences->HasKey("Coin"));
    EXPECT_FALSE(runtime.Platform().preferences->HasKey("BundleVersion"));
    // Setup wrote two files; after the reset there are eight. The Orc, SolarSystem and Slime level
    // tables are not among them.
    EXPECT_EQ(DataFiles(runtime),
              (std::vector<std::string>{"BonusModeConfig", "GhostModeConfig", "KnifeConfig", "LevelConfig",
                                        "LevelPrizeConfig", "MonsterConfig", "TutorialModeConfig",
                                        "UserKnifeConfig"}));
    EXPECT_EQ(Config().UserKnifeConfig.GetKnifeDataById(3001)->KnifeLevel, 0)
        << "reloaded from the authored text";
    EXPECT_EQ(ReadDataFile(runtime, "LevelConfig"),
              DataController::ToJson(Config().LevelConfig.ListLevelData));
}

TEST_F(ConfigControllerTest, TheLiveKnifeDrawUsesTheRunningTables) {
    {
        // Before the tables are bound, a draw returns null and logs one error. The block ends this
        // capture before the draws that should succeed.
        const LogCapture log;
        EXPECT_EQ(GameController::GetKnifeByType(3), nullptr);
        EXPECT_EQ(log.Errors("no tables"), 1);
    }
    Locator::Bind<ConfigController>(Config(), Config());  // as the start-up binds them
    for (const int type : {1, 2, 3}) EXPECT_NE(GameController::GetKnifeByType(type), nullptr) << type;
    const KnifeConfig& knives = Config().KnifeConfig;
    // NumberCommon is the last number of the common band, so the next one is the first uncommon:
    // 101 with the shipped value of 100.
    EXPECT_EQ(GameController::GetRarityByLuckyNumber(knives.NumberCommon + 1), KNIFE_RARITY::UNCOMMON);
}

// The shipped tables, loaded as the game loads them, hold what the code relies on.
class AuthoredTablesTest : public ConfigControllerTest {
protected:
    void SetUp() override {
        // The capture must start before Config(), because that first call loads the tables and
        // would report any that fail.
        const LogCapture log;
        Config();
        ASSERT_EQ(log.Errors(), 0) << "every authored table loads";
    }
};

TEST_F(AuthoredTablesTest, EveryLevelTableNumbersItsLevelsAndNamesExistingMonsters) {
    const ConfigController& c = Config();
    const LevelTableConfig* tables[] = {&c.LevelConfig,       &c.BonusModeConfig,       &c.GhostModeConfig,
                                        &c.OrcModeConfig,     &c.SolarSystemModeConfig, &c.SlimeModeConfig,
                                        &c.TutorialModeConfig};
    // These codes stand for a choice among a kind of monster, so a level may use them although no
    // monster record has such an id.
    const std::set<int> pickCodes = {LevelData::kAnyNormalMonster, LevelData::kAnyBoss,
                                     LevelData::kAnyBonusMonster};
    for (const LevelTableConfig* table : tables) {
        ASSERT_FALSE(table->ListLevelData.empty()) << table->TableName();
        // Starting from 0 forces the first id to be at least 1; after that each id must be larger
        // than the one before.
        int previous = 0;
        for (std::size_t i = 0; i < table->ListLevelData.size(); ++i) {
            const LevelData& level = table->ListLevelData[i];
            // The tutorial table may leave gaps and need only ascend. In the others the entry at
            // index 0 must be level 1, index 1 level 2, and so on.
            if (table != &c.TutorialModeConfig) {
                EXPECT_EQ(level.LevelId, static_cast<int>(i) + 1) << table->TableName();
            }
            EXPECT_GT(level.LevelId, previous) << table->TableName() << " ascending";
            previous = level.LevelId;
            EXPECT_TRUE(pickCodes.count(level.MonsterId) ||
                        c.MonsterConfig.GetMonsterDataById(level.MonsterId))
                << table->TableName() << " level " << level.LevelId << " names monster " << level.MonsterId;
            EXPECT_TRUE((level.SpinType >= 4001 && level.SpinType <= 4005) || level.SpinType == 9998)
                << table->TableName() << " level " << level.LevelId;
            EXPECT_GE(level.KnifeNumber, 1);
            EXPECT_LE(level.KnifeNumber, 10);
        }
    }
    EXPECT_EQ(c.TutorialModeConfig.ListLevelData.front().LevelId, 1)
        << "a new player starts with the tutorial";
}

TEST_F(AuthoredTablesTest, MonsterIdsHaveTheKindsTheGameRelies) {
    const MonsterConfig& monsters = Config().MonsterConfig;
    ASSERT_NE(monsters.GetMonsterDataById(MonsterData::kFallbackId), nullptr);
    std::set<int> ids;
    for (const MonsterData& m : monsters.ListMonsterData) {
        // insert reports false in second when the id is already present, which is how a duplicate
        // is caught.
        EXPECT_TRUE(ids.insert(m.Id).second) << "duplicate " << m.Id;
        EXPECT_FALSE(m.Name.empty()) << m.Id;
        EXPECT_GT(m.HP, 0) << m.Id;
        // Ids 2001 to 2008 must be bosses and 2110 to 2113 bonus monsters; the next check adds
        // 1001 to 1049 as normal ones. An id outside these ranges is compared with its own type,
        // so it passes whatever its kind.
        const TYPE_MONSTER expected = m.Id >= 2001 && m.Id <= 2008   ? TYPE_MONSTER::BOSS
                                      : m.Id >= 2110 && m.Id <= 2113 ? TYPE_MONSTER::BONUS
                                                                     : m.TYPE_MONSTER;
        EXPECT_EQ(m.TYPE_MONSTER, m.Id >= 1001 && m.Id <= 1049 ? TYPE_MONSTER::NORMAL : expected) << m.Id;
    }
}

TEST_F(AuthoredTablesTest, EveryKnifeHasLevelsOwnershipAndPictures) {
    const ConfigController& c = Config();
    // Equal sizes, together with the lookup of each knife below, leave no room for an ownership
    // record without a knife in the catalogue.
    EXPECT_EQ(c.UserKnifeConfig.ListUserKnifeData.size(), c.KnifeConfig.ListKnifeData.size());
    for (const KnifeData& knife : c.KnifeConfig.ListKnifeData) {
        ASSERT_GT(knife.MaxLevel(), 0) << knife.Id;
        // Levels count from 1 and need a record for each step up to MaxLevel, so a gap in the
        // middle fails here.
        for (int level = 1; level <= knife.MaxLevel(); ++level)
            EXPECT_NE(knife.GetKnifeLevelDataByLevel(level), nullptr) << knife.Id << " level " << level;
        const UserKnifeData* owned = c.UserKnifeConfig.GetKnifeDataById(knife.Id);
        ASSERT_NE(owned, nullptr) << knife.Id;
        EXPECT_LE(owned->KnifeLevel, knife.MaxLevel());
        // The picture's name is derived from the id: knife 3001 must have the sprite "knife_3001".
        EXPECT_EQ(c.SpriteKnifeConfig.GetSpiteById(knife.Id).name, "knife_" + std::to_string(knife.Id));
        EXPECT_FALSE(c.SpriteKnifeConfig.GetBGSpriteByRarity(static_cast<int>(knife.KNIFE_RARITY)).Empty());
    }
    // A new player must already own the default knife, and level 0 means locked.
    EXPECT_GE(c.UserKnifeConfig.GetKnifeDataById(KnifeData::kDefaultKnifeId)->KnifeLevel, 1);
}

TEST_F(AuthoredTablesTest, TheCatalogueThresholdsAndDrawsWork) {
    const KnifeConfig& knives = Config().KnifeConfig;
    // The thresholds are running totals. The steps between them are 100, 55, 30, 10 and 4, which
    // add up to the TotalKnife of 199.
    EXPECT_EQ(knives.NumberCommon, 100);
    EXPECT_EQ(knives.NumberUncommon, 155);
    EXPECT_EQ(knives.NumberRare, 185);
    EXPECT_EQ(knives.NumberEpic, 195);
    EXPECT_EQ(knives.NumberLegendary, 199);
    EXPECT_EQ(knives.TotalKnife, 199);
    const LogCapture log;
    // The draws are random, so each type is drawn 2000 times to give the narrow upper bands a fair
    // chance of being hit.
    for (int i = 0; i < 2000; ++i)
        for (const int type : {1, 2, 3})
            ASSERT_NE(KnifeDraw::KnifeByType(type, knives, runtime.GetRandom()), nullptr);
    EXPECT_EQ(log.Count(spdlog::level::warn), 0) << "every band the draws reach holds a knife";
}

TEST_F(AuthoredTablesTest, PrizesAscendAndNameKnivesThatExist) {
    const ConfigController& c = Config();
    int previous = 0;
    for (const LevelPrizeData& prize : c.LevelPrizeConfig.LevelPrizeList) {
        EXPECT_GT(prize.LevelUnlock, previous);
        previous = prize.LevelUnlock;
        // The received flag is the player's progress, so the shipped table must have it off for
        // each prize.
        EXPECT_FALSE(prize.IsReceived);
        EXPECT_GT(prize.NumberPrize, 0);
        // A coin prize names no knife, so the two lookups below apply to the remaining prizes.
        if (prize.IsCoinPrize()) continue;
        EXPECT_NE(c.KnifeConfig.GetKnifeDataById(prize.IdPrize), nullptr) << prize.IdPrize;
        EXPECT_NE(c.UserKnifeConfig.GetKnifeDataById(prize.IdPrize), nullptr) << prize.IdPrize;
    }
}

TEST_F(AuthoredTablesTest, SpriteLookupsOfMissingRecordsGiveEmptyReferences) {
    const LogCapture log;
    EXPECT_TRUE(Config().SpriteKnifeConfig.GetSpiteById(4242).Empty());
    EXPECT_EQ(Config().SpriteKnifeConfig.GetSpriteKnifeDataById(4242), nullptr);
    EXPECT_TRUE(Config().SpriteKnifeConfig.GetBGSpriteByRarity(9).Empty());
    // Three lookups miss but two warnings are expected, so at least one of them has to stay
    // silent.
    EXPECT_EQ(log.Count(spdlog::level::warn), 2);
    EXPECT_FLOAT_EQ(Config().SpriteKnifeConfig.GetSpriteKnifeDataById(3001)->EulerAngleZ, -29.0f);
}

}  // namespace
