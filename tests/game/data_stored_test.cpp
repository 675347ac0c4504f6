/*
 * Feeds damaged, hostile or unreachable stored data to the loading code and checks what is kept,
 * what is written back and how often each fault is logged. The first group reads single files
 * through DataController; the second runs ConfigController's Setup, which also checks records
 * against the authored tables. Later tests break the authored tables themselves, store profile
 * values out of range, and push level arithmetic to the integer limits. A log capture is opened
 * after the bad data is in place and before the load, so its counts belong to that load.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Utils.h"
#include "data/ConfigController.h"
#include "data/DataController.h"
#include "data/LevelConfig.h"
#include "data/PlayerData.h"
#include "data_test_support.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// Stored files and profile values are outside input: each record and value is checked against its
// range, bad records cost only themselves, and every fault is said once.
namespace {

namespace fs = std::filesystem;
using data_test::DataFiles;
using data_test::LogCapture;
using data_test::ReadDataFile;
using data_test::WriteDataFile;

// Counts warnings containing the given text, so a test can single out the messages about one file.
int Warnings(const LogCapture& log, const std::string& part) {
    return log.Count(spdlog::level::warn, part);
}

class StoredRecordsTest : public ::testing::Test {
protected:
    data_test::BusReset bus;
    engine::Runtime runtime{data_test::Options()};
};

TEST_F(StoredRecordsTest, ABadRecordCostsOnlyItselfAndTheOriginalIsKeptBeside) {
    struct Case {
        const char* text;
        std::vector<UserKnifeData> kept;
        int faults;
    };
    // A value that cannot be a count drops its record: 1e300, text, 1.5, or 4294967297, which
    // would become 1 if cut to 32 bits. A whole number merely outside the range is clamped
    // instead: piece -9 becomes 0, level -1 becomes 0, and 2147483647 becomes kMaxCount. Both
    // kinds count as one fault each, so the third case keeps its two records and still warns
    // twice.
    const Case cases[] = {
        {R"([{"KnifeId":3002,"KnifeLevel":1,"piece":2},{"KnifeId":3005,"KnifeLevel":1,"piece":1e300}])",
         {{3002, 1, 2}},
         1},
        {R"([{"KnifeId":3006,"KnifeLevel":4294967297,"piece":0},{"KnifeId":3002,"KnifeLevel":2,"piece":0}])",
         {{3002, 2, 0}},
         1},
        {R"([{"KnifeId":3002,"KnifeLevel":1,"piece":-9},{"KnifeId":3001,"KnifeLevel":-1,"piece":3}])",
         {{3002, 1, 0}, {3001, 0, 3}},
         2},
        {R"([{"KnifeId":3002,"KnifeLevel":1,"piece":2147483647}])", {{3002, 1, StoredFaults::kMaxCount}}, 1},
        {R"([{"KnifeId":"3001"},7,{"KnifeId":3002,"KnifeLevel":1,"piece":0},{"KnifeId":3003,"KnifeLevel":1.5}])",
         {{3002, 1, 0}},
         3},
    };
    for (const Case& c : cases) {
        // Empties the folder left by the previous case; otherwise its set-aside copy would be
        // counted again below.
        for (const auto& entry : fs::directory_iterator(data_test::DataRoot(runtime)))
            fs::remove(entry.path());
        WriteDataFile(runtime, "UserKnifeConfig", c.text);
        const LogCapture log;
        EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath), c.kept)
            << c.text;
        EXPECT_EQ(Warnings(log, "Stored file UserKnifeConfig:"), c.faults)
            << "one warning per fault: " << c.text;
        // With at least one usable record left, the faults are warnings and not errors.
        EXPECT_EQ(log.Errors(), 0) << c.text;
        // The file now holds the repaired list, so the next load finds nothing to complain about.
        EXPECT_EQ(ReadDataFile(runtime, "UserKnifeConfig"), DataController::ToJson(c.kept)) << "rewritten";
        const auto aside = DataFiles(runtime, "UserKnifeConfig.corrupt-");
        // An assertion that ends the test, because the next line reads the first entry of this
        // list.
        ASSERT_EQ(aside.size(), 1u) << c.text;
        EXPECT_EQ(ReadDataFile(runtime, aside.front()), c.text) << "the original, for reference";
    }
}

TEST_F(StoredRecordsTest, RewardsThatPayNothingAreLeftOut) {
    // Two of the six records survive: 50 coins, and two pieces of 3010. The others fall to type 0,
    // the unknown type 77, a number of 0 and a negative id, which gives four warnings.
    WriteDataFile(runtime, "RewardChallengeModePath",
                  R"([{"REWARD_TYPE":5,"Id":0,"number":50},{"REWARD_TYPE":0,"Id":0,"number":5},)"
                  R"({"REWARD_TYPE":77,"Id":0,"number":5},{"REWARD_TYPE":1,"Id":0,"number":0},)"
                  R"({"REWARD_TYPE":4,"Id":-3,"number":2},{"REWARD_TYPE":2,"Id":3010,"number":2}])");
    const LogCapture log;
    const auto rewards = DataController::ReadList<RewardItem>(DataController::RewardChallengeModePath);
    EXPECT_EQ(rewards,
              (std::vector<RewardItem>{{REWARD_TYPE::COIN, 0, 50}, {REWARD_TYPE::WEAPON_TYPE2, 3010, 2}}));
    EXPECT_EQ(Warnings(log, "Stored file RewardChallengeModePath:"), 4);
}

TEST_F(StoredRecordsTest, AFileWithoutOneUsableRecordIsMovedAside) {
    // An unlock level of 0 is out of range, and it is the sole record. With nothing left to
    // rewrite, the caller gets no list, the fault is an error, and the file is gone from its usual
    // place.
    WriteDataFile(runtime, "LevelPrizeConfig",
                  R"([{"LevelUnlock":0,"IdPrize":9999,"NumberPrize":5,"IsReceived":false}])");
    const LogCapture log;
    EXPECT_EQ(DataController::ReadList<LevelPrizeData>(DataController::LevelPrizeConfigPath), std::nullopt);
    EXPECT_EQ(log.Errors("LevelPrizeConfig"), 1);
    EXPECT_FALSE(DataController::IsExist(DataController::LevelPrizeConfigPath));
    EXPECT_EQ(DataFiles(runtime, "LevelPrizeConfig.corrupt-").size(), 1u);
}

TEST_F(StoredRecordsTest, TextNestedTooDeepIsRefusedWithAClearError) {
    // Properly balanced, so depth is the one thing wrong with it. A parser that recursed once per
    // bracket could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    WriteDataFile(runtime, "UserKnifeConfig", deep);
    const LogCapture log;
    EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath), std::nullopt);
    EXPECT_EQ(log.Errors("nests more than 64 levels deep"), 1);
    EXPECT_EQ(DataFiles(runtime, "UserKnifeConfig.corrupt-").size(), 1u);
    std::string error;
    // The same limit applies to text parsed without a file; the reason then comes back through the
    // error string.
    EXPECT_EQ(DataController::ParseTo<std::vector<LevelData>>(deep, &error), std::nullopt);
    EXPECT_NE(error.find("nests more than 64"), std::string::npos) << error;
}

// Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
// open would hang the test.
TEST_F(StoredRecordsTest, AFifoOrFolderInPlaceOfASaveIsMovedAsideWithoutBlocking) {
    const fs::path path = data_test::DataRoot(runtime) / "UserKnifeConfig";
    for (const bool fifo : {true, false}) {
        if (fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else
            fs::create_directory(path);
        const LogCapture log;
        EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath), std::nullopt);
        EXPECT_EQ(DataController::ReadFromFile(DataController::UserKnifeConfigPath), "");
        EXPECT_GE(log.Errors("not a regular file"), 1);
        EXPECT_FALSE(DataController::IsExist(DataController::UserKnifeConfigPath)) << "moved aside";
        // Removes whole trees, since in the second round the entry moved aside is a folder.
        for (const auto& entry : fs::directory_iterator(data_test::DataRoot(runtime)))
            fs::remove_all(entry.path());
    }
}

class StoredTablesTest : public ::testing::Test {
protected:
    // Each call adds another controller to the same scene, so a second call acts like a later
    // start that reads what the first one saved.
    ConfigController& SetUpConfig() {
        ConfigController& config = runtime.GetScene().CreateObject("Config").AddComponent<ConfigController>();
        config.Setup();
        return config;
    }

    data_test::BusReset bus;
    engine::Runtime runtime{data_test::Options()};
};

TEST_F(StoredTablesTest, UnknownAndRepeatedKnivesAreDroppedAndLevelsClamped) {
    // The first 3002 is kept with level 3 and piece 7. Knife 4711 is not in the authored table,
    // the second 3002 is a repeat, and level 99 is lowered to the highest level of 3001: three
    // warnings for four records.
    WriteDataFile(runtime, "UserKnifeConfig",
                  R"([{"KnifeId":3002,"KnifeLevel":3,"piece":7},{"KnifeId":4711,"KnifeLevel":1,"piece":3},)"
                  R"({"KnifeId":3002,"KnifeLevel":5,"piece":9},{"KnifeId":3001,"KnifeLevel":99,"piece":1}])");
    const LogCapture log;
    const ConfigController& config = SetUpConfig();
    const UserKnifeConfig& user = config.UserKnifeConfig;
    EXPECT_EQ(*user.GetKnifeDataById(3002), (UserKnifeData{3002, 3, 7})) << "the first record counts";
    EXPECT_EQ(user.GetKnifeDataById(3001)->KnifeLevel, config.KnifeConfig.GetKnifeDataById(3001)->MaxLevel());
    EXPECT_EQ(user.GetKnifeDataById(4711), nullptr);
    // Two stored knives remain, yet the list is as long as the authored one, so Setup fills in a
    // record for each knife that is absent.
    EXPECT_EQ(user.ListUserKnifeData.size(), config.KnifeConfig.ListKnifeData.size())
        << "one record per knife";
    EXPECT_EQ(Warnings(log, "Stored file UserKnifeConfig:"), 3);
    EXPECT_EQ(ReadDataFile(runtime, "UserKnifeConfig"), DataController::ToJson(user.ListUserKnifeData));
    EXPECT_EQ(DataFiles(runtime, "UserKnifeConfig.corrupt-").size(), 1u);
}

TEST_F(StoredTablesTest, PrizesNamingUnknownKnivesOrOutOfOrderAreDropped) {
    // Unlock levels must rise strictly from one kept prize to the next. After 3 and 19, the second
    // 19 and the 12 are dropped, and the prize at 9 goes because knife 4711 is unknown.
    WriteDataFile(runtime, "LevelPrizeConfig",
                  R"([{"LevelUnlock":3,"IdPrize":9999,"NumberPrize":300,"IsReceived":true},)"
                  R"({"LevelUnlock":9,"IdPrize":4711,"NumberPrize":2,"IsReceived":false},)"
                  R"({"LevelUnlock":19,"IdPrize":3009,"NumberPrize":2,"IsReceived":false},)"
                  R"({"LevelUnlock":19,"IdPrize":9999,"NumberPrize":500,"IsReceived":false},)"
                  R"({"LevelUnlock":12,"IdPrize":9999,"NumberPrize":500,"IsReceived":false}])");
    const LogCapture log;
    const ConfigController& config = SetUpConfig();
    EXPECT_EQ(config.LevelPrizeConfig.LevelPrizeList,
              (std::vector<LevelPrizeData>{{3, 9999, 300, true}, {19, 3009, 2, false}}));
    EXPECT_EQ(Warnings(log, "Stored file LevelPrizeConfig:"), 3);
    EXPECT_EQ(DataFiles(runtime, "LevelPrizeConfig.corrupt-").size(), 1u);
}

TEST_F(StoredTablesTest, AHealthyFileIsNeitherRewrittenNorCopied) {
    ConfigController& first = SetUpConfig();
    // A change from the loaded state, so the saved text reflects real progress and a reload that
    // fell back to the authored list would show.
    first.UserKnifeConfig.GetKnifeDataById(3001)->piece = 4;
    ASSERT_TRUE(first.UserKnifeConfig.SaveDataConfig());
    const std::string saved = ReadDataFile(runtime, "UserKnifeConfig");
    const LogCapture log;
    SetUpConfig();
    EXPECT_EQ(ReadDataFile(runtime, "UserKnifeConfig"), saved);
    EXPECT_EQ(DataFiles(runtime, "UserKnifeConfig.corrupt-").size(), 0u);
    EXPECT_EQ(Warnings(log, "Stored file"), 0);
}

TEST_F(StoredTablesTest, AFileThatCannotBeReadIsNeitherMovedNorOverwritten) {
    const std::string text = R"([{"KnifeId":3002,"KnifeLevel":4,"piece":1}])";
    WriteDataFile(runtime, "UserKnifeConfig", text);
    const fs::path path = data_test::DataRoot(runtime) / "UserKnifeConfig";
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Moving or replacing a file needs write access to its folder, not to the file. Leaving the
    // folder open means an attempt to do either would succeed and be caught.
    ASSERT_EQ(::chmod(data_test::DataRoot(runtime).c_str(), 0777), 0);  // the folder itself stays usable
    // The authored tables are loaded first, as the player who runs the game may read them; only the
    // stored file is out of reach (a build folder need not be readable by anyone else).
    ConfigController& config = runtime.GetScene().CreateObject("Config").AddComponent<ConfigController>();
    // Permission bits do not stop a superuser from reading, so the load has to run without those
    // privileges for the file to be out of reach.
    const bool kept = platform_test::RunUnprivileged([this, &config] {
        config.Setup();
        // A frame and a save event give the controller its chances to write. Neither may replace
        // the file that could not be read.
        runtime.Frame(1.0f / 60);
        EventHandler::ExecuteEvent(EventID::m_save_data);
        // The stored level is 4, so level 1 shows that the authored list is in use.
        return config.UserKnifeConfig.GetKnifeDataById(3002)->KnifeLevel == 1 &&
               DataFiles(runtime, "UserKnifeConfig.corrupt-").empty();
    });
    ::chmod(path.c_str(), 0644);
    ::chmod(data_test::DataRoot(runtime).c_str(), 0700);
    EXPECT_TRUE(kept) << "the authored list plays, nothing is moved aside";
    EXPECT_EQ(ReadDataFile(runtime, "UserKnifeConfig"), text) << "and the stored collection is still there";
}

TEST_F(StoredTablesTest, LeftoverTemporariesAreRemovedAtSetup) {
    // A leftover is recognised by its leading dot, the name of a table and the .tmp- part. The
    // third file has no dot and does not name a table, so it must survive.
    WriteDataFile(runtime, ".UserKnifeConfig.tmp-Ab12Cd", "[{");
    WriteDataFile(runtime, ".LevelPrizeConfig.tmp-000000", "");
    WriteDataFile(runtime, "notes.tmp-Ab12Cd", "kept: not one of ours");
    SetUpConfig();
    EXPECT_EQ(DataFiles(runtime, "."), std::vector<std::string>{});
    EXPECT_EQ(DataFiles(runtime, "notes").size(), 1u);
}

// Authored tables that leave nothing to play are named at start-up; the shipped set passes.
TEST(AuthoredPlayableTest, BrokenKnifeAndLevelTablesAreNamed) {
    struct Case {
        const char* table;
        const char* text;  // nullptr: the file is deleted
        const char* fault;
    };
    // Cut-off text, an empty file and a deleted one all end as a table without knives. The other
    // cases parse well but lack something play needs: the default knife 3002, level records for
    // it, any monster, a level with knives to throw, or any ghost level.
    const Case cases[] = {
        {"KnifeConfig", R"([{"Id":3001,"Name":"Tr)", "holds no knife"},
        {"KnifeConfig", "", "holds no knife"},
        {"KnifeConfig", nullptr, "holds no knife"},
        {"KnifeConfig", R"([{"Id":3001,"ListKnifeLevelData":[{"LevelId":1}]}])", "default knife 3002"},
        {"KnifeConfig", R"([{"Id":3002,"ListKnifeLevelData":[]}])", "knife 3002 has no level records"},
        {"MonsterConfig", "[]", "holds no monster"},
        {"LevelConfig", R"([{"LevelId":1,"MonsterId":1001,"KnifeNumber":0}])", "level 1 has 0 knives"},
        {"GhostModeConfig", "", "holds no level"},
    };
    for (const Case& c : cases) {
        const engine::TempFolder assets("bladespin-assets");
        // Works on a copy, so the shipped tables stay untouched. One table is broken per case and
        // the rest stay healthy, which is why exactly one fault is expected.
        fs::copy(fs::path(BLADESPIN_ASSETS) / "tables", assets.GetPath() / "tables");
        const fs::path file = assets.GetPath() / "tables" / (std::string(c.table) + ".json");
        if (c.text)
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        else
            fs::remove(file);
        data_test::BusReset bus;
        engine::RuntimeOptions options = data_test::Options();
        options.assetsDir = assets.GetPath();
        engine::Runtime runtime{options};
        const LogCapture log;
        // Setup is not called: the authored tables are loaded and checked as soon as the component
        // is added.
        ConfigController& config = runtime.GetScene().CreateObject("Config").AddComponent<ConfigController>();
        ASSERT_EQ(config.UnplayableFaults().size(), 1u) << c.table << ": " << (c.text ? c.text : "deleted");
        EXPECT_NE(config.UnplayableFaults().front().find(c.fault), std::string::npos)
            << config.UnplayableFaults().front();
        EXPECT_NE(config.UnplayableFaults().front().find(file.string()), std::string::npos)
            << "names the file";
        EXPECT_EQ(log.Count(spdlog::level::critical, file.string()), 1) << c.table;
    }
    // The counterpart to the cases above: the unmodified tables must give an empty list, or the
    // check would reject a good install.
    data_test::BusReset bus;
    engine::Runtime shipped{data_test::Options()};
    EXPECT_TRUE(shipped.GetScene()
                    .CreateObject("Config")
                    .AddComponent<ConfigController>()
                    .UnplayableFaults()
                    .empty());
}

// The profile's stored values, one case per key checked.
TEST(StoredProfileTest, ValuesOutOfRangeAreBroughtBackOnceAndWrittenBack) {
    struct Case {
        const char* key;
        int stored;
        int loaded;
        std::int32_t (PlayerData::*get)() const;
    };
    // Values in range stay, such as game mode 7 or the largest int for coins; levels are capped
    // lower, at kMaxCount. The rest go to a fixed value or the nearest limit: mode 99 becomes 1,
    // coins -50 become 0. A switch that is neither 1 nor -1 loads as off, unlike ToggleSwitch,
    // which turns a 0 on.
    const Case cases[] = {
        {"GameMode", 99, 1, &PlayerData::GameMode},
        {"GameMode", 0, 1, &PlayerData::GameMode},
        {"GameMode", 7, 7, &PlayerData::GameMode},
        {"Coin", -50, 0, &PlayerData::Coin},
        {"Coin", std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), &PlayerData::Coin},
        {"CurrentLevel", 0, 1, &PlayerData::CurrentLevel},
        {"CurrentLevel", std::numeric_limits<int>::max(), StoredFaults::kMaxCount, &PlayerData::CurrentLevel},
        {"Highest_Level", -3, 1, &PlayerData::Highest_Level},
        {"SoundState", 0, -1, &PlayerData::SoundState},
        {"VibrateState", 5, -1, &PlayerData::VibrateState},
        {"LevelBonusMode", -1, 1, &PlayerData::LevelChallengeMode},
        {"LevelBonusModeUnlock", -2, 0, &PlayerData::LevelBonusModeUnlock},
        {"LevelTutorialMode", -1, 0, &PlayerData::LevelTutorialMode},
        {"IFTOC", 2, 1, &PlayerData::Is_First_Time_Open_Chest},
        {"NumberWatchAds", -1, 0, &PlayerData::NumberWatchAds},
    };
    for (const Case& c : cases) {
        data_test::BusReset bus;
        engine::Runtime runtime{data_test::Options()};
        // Must come before the profile is created, since the check runs while it loads.
        runtime.Platform().preferences->SetInt(c.key, c.stored);
        const LogCapture log;
        const PlayerData& profile = runtime.GetScene().CreateObject("PlayerData").AddComponent<PlayerData>();
        EXPECT_EQ((profile.*c.get)(), c.loaded) << c.key << " " << c.stored;
        // The repaired value is written back, so the same warning does not return at the next
        // start. The fallback -12345 matches no expected value.
        EXPECT_EQ(runtime.Platform().preferences->GetInt(c.key, -12345), c.loaded) << c.key;
        EXPECT_EQ(Warnings(log, "Profile value"), c.stored == c.loaded ? 0 : 1) << c.key << " " << c.stored;
    }
}

TEST(SaturatingTest, LevelAndCoinArithmeticHoldsAtTheLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Plain int addition past the limit is undefined behaviour in C++, so sums are held at the
    // limit instead. Below it they are exact: five under the maximum plus 3 gives two under.
    EXPECT_EQ(Utils::SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(Utils::SaturatingAdd(kMax - 5, 3), kMax - 2);
    EXPECT_EQ(Utils::SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(Utils::SaturatingAdd(-4, 10), 6);

    data_test::BusReset bus;
    engine::Runtime runtime{data_test::Options()};
    LevelConfig levels;
    levels.LoadDataJsonFile();
    ASSERT_FALSE(levels.ListLevelData.empty());
    // The bonus at an extreme level must stop at the limit too, and not wrap round to the opposite
    // sign.
    EXPECT_EQ(levels.GetBonusHpRatioByLevel(kMax), kMax);
    EXPECT_EQ(levels.GetBonusHpRatioByLevel(kMin), kMin);
}

}  // namespace
