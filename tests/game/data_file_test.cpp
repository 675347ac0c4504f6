/*
 * Checks how DataController stores lists of records as JSON text and reads them back, and what it
 * does with corrupt, missing or refused files. The fixture's runtime supplies the data folder, and
 * the static DataController calls work in that folder without being handed the runtime. The
 * data_test helpers read, write and list the same folder directly, so a test can plant text before
 * a read or inspect the bytes after a write.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataController.h"
#include "data/LevelData.h"
#include "data/LevelPrizeData.h"
#include "data/RewardItem.h"
#include "data/UserKnifeData.h"
#include "data_test_support.h"

namespace {

namespace fs = std::filesystem;
using data_test::DataFiles;
using data_test::DataRoot;
using data_test::LogCapture;
using data_test::ReadDataFile;
using data_test::WriteDataFile;

class DataFileTest : public ::testing::Test {
protected:
    engine::Runtime runtime{data_test::Options()};
};

TEST_F(DataFileTest, FilePathIsTheDataFolderThenTheBareName) {
    EXPECT_EQ(DataController::GetFilePath(DataController::UserKnifeConfigPath),
              DataRoot(runtime).string() + "/UserKnifeConfig");
}

TEST_F(DataFileTest, ListsAreWrittenAsCompactArraysInDeclaredKeyOrder) {
    struct Case {
        const char* what;
        // The record types differ, so each case hides its own WriteList instantiation behind one
        // callable type.
        std::function<bool()> write;
        std::string expected;
    };
    const Case cases[] = {
        {"an empty list",
         [] {
             return DataController::WriteList(DataController::RewardChallengeModePath,
                                              std::vector<RewardItem>{});
         },
         "[]"},
        {"a coin reward",
         [] {
             RewardItem coins;
             coins.Init(REWARD_TYPE::COIN, 50);
             return DataController::WriteList(DataController::RewardChallengeModePath, std::vector{coins});
         },
         R"([{"REWARD_TYPE":5,"Id":0,"number":50}])"},
        {"knife ownership",
         [] {
             return DataController::WriteList(DataController::RewardChallengeModePath,
                                              std::vector<UserKnifeData>{{3002, 1, 0}, {3009, 0, 4}});
         },
         R"([{"KnifeId":3002,"KnifeLevel":1,"piece":0},{"KnifeId":3009,"KnifeLevel":0,"piece":4}])"},
        {"a prize",
         [] {
             return DataController::WriteList(DataController::RewardChallengeModePath,
                                              std::vector<LevelPrizeData>{{3, 9999, 300, true}});
         },
         R"([{"LevelUnlock":3,"IdPrize":9999,"NumberPrize":300,"IsReceived":true}])"},
        {"a level with its nested reward",
         [] {
             // SpinSpeedIncrease, RatioBonusHp and KnifeNumber stay unset, so the expected 0, 0
             // and 10 are the record's defaults. The reward kind is stored as its number, here 2.
             LevelData level;
             level.LevelId = 7;
             level.MonsterId = 1111;
             level.SpinType = 9998;
             level.RewardItem.Init(REWARD_TYPE::WEAPON_TYPE2, 2);
             return DataController::WriteList(DataController::RewardChallengeModePath, std::vector{level});
         },
         R"([{"LevelId":7,"MonsterId":1111,"SpinType":9998,"SpinSpeedIncrease":0,"RatioBonusHp":0,)"
         R"("KnifeNumber":10,"RewardItem":{"REWARD_TYPE":2,"Id":0,"number":2}}])"},
    };
    for (const Case& c : cases) {
        // The cases all write the same file, so a failed write has to stop the test, or the next
        // check would read the previous case's text.
        ASSERT_TRUE(c.write()) << c.what;
        EXPECT_EQ(ReadDataFile(runtime, "RewardChallengeModePath"), c.expected) << c.what;
    }
}

TEST_F(DataFileTest, AShorterWriteLeavesNoTrailingBytes) {
    // Overwriting these 5000 bytes in place without truncating would leave "[]" followed by 4998 x
    // characters.
    ASSERT_TRUE(DataController::WriteToFile(DataController::UserKnifeConfigPath, std::string(5000, 'x')));
    ASSERT_TRUE(DataController::WriteToFile(DataController::UserKnifeConfigPath, "[]"));
    EXPECT_EQ(DataController::ReadFromFile(DataController::UserKnifeConfigPath), "[]");
    EXPECT_EQ(DataFiles(runtime), std::vector<std::string>{"UserKnifeConfig"}) << "no temporary file left";
}

TEST_F(DataFileTest, ReadingAMissingFileWarnsOnceAndGivesEmptyText) {
    const LogCapture log;
    EXPECT_FALSE(DataController::IsExist(DataController::LevelPrizeConfigPath));
    EXPECT_EQ(DataController::ReadFromFile(DataController::LevelPrizeConfigPath), "");
    // The count covers both calls above, so the IsExist probe and the read together may warn only
    // once.
    EXPECT_EQ(log.Count(spdlog::level::warn, "File not found!"), 1);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(DataFileTest, OwnershipListSurvivesARoundTrip) {
    const std::vector<UserKnifeData> written = {{3002, 1, 0}, {3001, 0, 7}, {3017, 5, 2}};
    ASSERT_TRUE(DataController::WriteList(DataController::UserKnifeConfigPath, written));
    // ReadList returns an optional, and an empty one is unequal to any vector, so a failed read
    // fails here too. The ids are out of order on purpose: a read that sorted them would not
    // match.
    EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath), written);
}

TEST_F(DataFileTest, MissingKeysKeepTheRecordDefaults) {
    WriteDataFile(runtime, "RewardChallengeModePath", R"([{"LevelId":3}])");
    const auto levels = DataController::ReadList<LevelData>(DataController::RewardChallengeModePath);
    // The optional is tested before it is dereferenced, and the assertion stops the test before
    // front() could run on an empty list.
    ASSERT_TRUE(levels && levels->size() == 1);
    EXPECT_EQ(levels->front().LevelId, 3);
    EXPECT_EQ(levels->front().KnifeNumber, 10);
    EXPECT_EQ(levels->front().RewardItem.REWARD_TYPE, REWARD_TYPE::NONE);
}

TEST_F(DataFileTest, AStoredFileThatDoesNotParseIsMovedAsideAndReadsAsNothing) {
    // The last entry holds a complete empty list after a UTF-8 byte order mark, so a parser that
    // stopped at the first full value would accept it. The \x01 escape ends before the g, which is
    // not a hex digit.
    const std::string corrupt[] = {
        R"([{"KnifeId":3002)",        // cut off mid-write
        "",                           // empty
        R"({"KnifeId":3002})",        // not a list
        "[1,2]",                      // elements are not records
        R"([{"KnifeId":"3002"}])",    // a text where a number belongs
        "\xEF\xBB\xBF[]\x01garbage",  // trailing junk
    };
    for (const std::string& text : corrupt) {
        // The previous round left its moved-aside copy behind, which would break the count of
        // exactly one below.
        for (const auto& entry : fs::directory_iterator(DataRoot(runtime))) fs::remove(entry.path());
        WriteDataFile(runtime, "UserKnifeConfig", text);
        const LogCapture log;
        // nullopt means unreadable, which callers can tell apart from a stored "[]", an engaged
        // but empty list.
        EXPECT_EQ(DataController::ReadList<UserKnifeData>(DataController::UserKnifeConfigPath), std::nullopt)
            << text;
        EXPECT_EQ(log.Errors("UserKnifeConfig"), 1) << "the error names the file: " << text;
        EXPECT_FALSE(DataController::IsExist(DataController::UserKnifeConfigPath)) << text;
        const auto aside = DataFiles(runtime, "UserKnifeConfig.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(ReadDataFile(runtime, aside.front()), text) << "kept for inspection";
    }
}

TEST_F(DataFileTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(DataController::WriteToFile(DataController::UserKnifeConfigPath, "[old]"));
    const fs::path root = DataRoot(runtime);
    // Removing write permission from the folder blocks creating and renaming entries, but not
    // writing to an existing file in place. The refusal below therefore depends on the new text
    // going through a new directory entry.
    ASSERT_EQ(::chmod(root.c_str(), 0555), 0);
    // Root ignores permission bits, so the write has to run without privileges. The result is kept
    // and checked only after the folder's mode is restored.
    const bool refused = platform_test::RunUnprivileged(
        [] { return !DataController::WriteToFile(DataController::UserKnifeConfigPath, "[new]"); });
    ::chmod(root.c_str(), 0755);
    EXPECT_TRUE(refused) << "a read-only folder refuses the write";
    EXPECT_EQ(ReadDataFile(runtime, "UserKnifeConfig"), "[old]");
    EXPECT_EQ(DataFiles(runtime), std::vector<std::string>{"UserKnifeConfig"});
}

TEST_F(DataFileTest, WritingIntoAMissingFolderFailsWithAnError) {
    fs::remove_all(DataRoot(runtime));
    const LogCapture log;
    EXPECT_FALSE(DataController::WriteToFile(DataController::UserKnifeConfigPath, "[]"));
    EXPECT_GE(log.Errors("UserKnifeConfig"), 1);
    // The write must not create the missing folder by itself.
    EXPECT_FALSE(fs::exists(DataRoot(runtime)));
    fs::create_directories(DataRoot(runtime));  // for the temporary folder's own clean-up
}

TEST_F(DataFileTest, NamesThatWouldLeaveTheFolderAreRefused) {
    const LogCapture log;
    EXPECT_FALSE(DataController::WriteToFile("../UserKnifeConfig", "[]"));
    EXPECT_FALSE(fs::exists(DataRoot(runtime).parent_path() / "UserKnifeConfig"));
    // On a usual Unix system this file exists, so false shows that the absolute name was not
    // followed out of the folder.
    EXPECT_FALSE(DataController::IsExist("/etc/passwd"));
}

}  // namespace
