/*
 * Checks the tutorial table and the level prize list. The tutorial tests put a profile on a level,
 * ask the table for the next one, then compare the profile, the stored preference and a log filled
 * by a recorder bound through Locator. The prize tests search and reset lists built by value, then
 * read the saved list back through DataController.
 */
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/DataController.h"
#include "data/LevelPrizeConfig.h"
#include "data/PlayerData.h"
#include "data/ProfileNotices.h"
#include "data/TutorialModeConfig.h"
#include "data_test_support.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using Log = std::vector<std::string>;

TutorialModeConfig TutorialWithIds(std::initializer_list<int> ids) {
    TutorialModeConfig tutorial;
    for (const int id : ids) {
        LevelData level;
        level.LevelId = id;
        tutorial.ListLevelData.push_back(level);
    }
    return tutorial;
}

// Stands for the game flow and the HUD banner the tutorial table tells at a block's end.
class BlockEndRecorder : public IGameFlow, public ITutorialBanner {
public:
    explicit BlockEndRecorder(Log& log) : m_Log(log) {}
    ::GAME_STATE GAME_STATE() const override { return ::GAME_STATE::DEFAULT; }
    void SetGAME_STATE(::GAME_STATE) override {}
    ::GAME_MODE GAME_MODE() const override { return ::GAME_MODE::NORMAL_MODE; }
    // The mode is logged as its number, so a switch and the banner text after it can be compared
    // as one ordered list.
    void SetGAME_MODE(const ::GAME_MODE mode) override {
        m_Log.push_back("mode " + std::to_string(static_cast<int>(mode)));
    }
    void ShowTextTutorial(const int type) override { m_Log.push_back("text " + std::to_string(type)); }

private:
    // Held by reference, so the log must outlive the recorder; the fixture declares it first.
    Log& m_Log;
};

class TutorialTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Locator::Bind<IGameFlow>(recorder, owner);
        Locator::Bind<ITutorialBanner>(recorder, owner);
    }
    void TearDown() override {
        Locator::Unbind<IGameFlow>(recorder);
        Locator::Unbind<ITutorialBanner>(recorder);
    }

    data_test::BusReset bus;
    engine::Runtime runtime{data_test::Options()};
    PlayerData& profile = runtime.GetScene().CreateObject("PlayerData").AddComponent<PlayerData>();
    // Two runs of consecutive ids, 1 to 3 and 11 to 12; the gap between them is what ends the
    // first block.
    TutorialModeConfig tutorial = TutorialWithIds({1, 2, 3, 11, 12});
    Log log;
    BlockEndRecorder recorder{log};
    engine::Object owner;
};

TEST_F(TutorialTableTest, BlocksOfConsecutiveIdsEndWithASwitchToNormalMode) {
    struct Case {
        int won;
        bool blockOver;
        int next;
        Log effects;
    };
    // After 2 comes 3, which is consecutive, so the block goes on. After 3 comes 11, so the block
    // is over, yet the profile still moves to 11. After 12 no record is left and the level becomes
    // 0.
    const Case cases[] = {
        {1, false, 2, {}},
        {2, false, 3, {}},
        {3, true, 11, {"mode 1", "text 2"}},
        {11, false, 12, {}},
        {12, true, 0, {"mode 1", "text 2"}},
    };
    for (const Case& c : cases) {
        profile.SetLevelTutorialMode(c.won);
        // Cleared after the level is set, so the log holds just what the next call causes.
        log.clear();
        EXPECT_EQ(tutorial.IsNextLevelTutorial(profile), c.blockOver) << "won " << c.won;
        EXPECT_EQ(profile.LevelTutorialMode(), c.next) << "won " << c.won;
        EXPECT_EQ(runtime.Platform().preferences->GetInt("LevelTutorialMode", -1), c.next);
        EXPECT_EQ(log, c.effects) << "won " << c.won;
    }
}

TEST_F(TutorialTableTest, AnUnknownLevelReadsTheFirstRecordAsNextAndAnEmptyTableEndsTheTutorial) {
    // Level 7 is in neither block: the table reports a finished block and puts the profile on 1,
    // its first id.
    profile.SetLevelTutorialMode(7);
    EXPECT_TRUE(tutorial.IsNextLevelTutorial(profile));
    EXPECT_EQ(profile.LevelTutorialMode(), 1);

    TutorialModeConfig empty;
    profile.SetLevelTutorialMode(1);
    // Called by hand so that no game flow is bound when the empty table is asked. GoogleTest calls
    // it again after the body, so a second Unbind of the same recorder must be tolerated.
    TearDown();
    const data_test::LogCapture capture;
    EXPECT_TRUE(empty.IsNextLevelTutorial(profile));
    EXPECT_EQ(profile.LevelTutorialMode(), 0);
    EXPECT_EQ(capture.Count(spdlog::level::warn, "no game flow is running"), 1) << "a missing flow is reported";
}

LevelPrizeConfig Prizes(std::vector<LevelPrizeData> list) {
    LevelPrizeConfig prizes;
    prizes.LevelPrizeList = std::move(list);
    return prizes;
}

class LevelPrizeTest : public ::testing::Test {
protected:
    engine::Runtime runtime{data_test::Options()};
};

TEST_F(LevelPrizeTest, TheNextPrizeIsTheFirstBeyondTheLevel) {
    const LevelPrizeConfig prizes =
        Prizes({{5, 9999, 300, false}, {10, 3006, 2, false}, {20, 9999, 800, false}});
    // The comparison is strict: at level 5 the prize for 5 is already behind, so 10 is next. From
    // 20 on there is none, and the result is null.
    const std::pair<int, int> cases[] = {{0, 5}, {4, 5}, {5, 10}, {10, 20}, {19, 20}};
    for (const auto& [level, unlock] : cases)
        EXPECT_EQ(prizes.GetNextLevelPrizeDataByLevel(level)->LevelUnlock, unlock) << level;
    EXPECT_EQ(prizes.GetNextLevelPrizeDataByLevel(20), nullptr);
    EXPECT_EQ(prizes.GetNextLevelPrizeDataByLevel(500), nullptr);
}

TEST_F(LevelPrizeTest, TheResetWalkConvertsReceivedPrizesUpToTheFirstUnclaimedAndSaves) {
    LevelPrizeConfig prizes =
        Prizes({{3, 9999, 300, true}, {9, 3006, 2, true}, {13, 9999, 500, false}, {19, 3009, 2, true}});
    // The received prizes at 3 and 9 become 500 of 9999, unreceived. The walk stops at 13, so 19
    // keeps its prize and its flag.
    prizes.OnResetAndConvertData();
    const std::vector<LevelPrizeData> expected = {
        {3, 9999, 500, false}, {9, 9999, 500, false}, {13, 9999, 500, false}, {19, 3009, 2, true}};
    EXPECT_EQ(prizes.LevelPrizeList, expected);
    EXPECT_EQ(DataController::ReadList<LevelPrizeData>(DataController::LevelPrizeConfigPath), expected);
}

TEST_F(LevelPrizeTest, AListReceivedToTheEndIsConvertedAndSavedToo) {
    // No unclaimed prize stops the walk here, so the save must also happen when it runs off the
    // end.
    LevelPrizeConfig prizes = Prizes({{3, 9999, 300, true}, {9, 3006, 2, true}});
    prizes.OnResetAndConvertData();
    const std::vector<LevelPrizeData> expected = {{3, 9999, 500, false}, {9, 9999, 500, false}};
    EXPECT_EQ(prizes.LevelPrizeList, expected);
    EXPECT_EQ(DataController::ReadList<LevelPrizeData>(DataController::LevelPrizeConfigPath), expected);
}

TEST(LevelPrizeEqualityTest, PrizesAreEqualByValueAndHashAlike) {
    const LevelPrizeData a{9, 3006, 2, false};
    const LevelPrizeData b{9, 3006, 2, false};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<LevelPrizeData>{}(a), std::hash<LevelPrizeData>{}(b));
    // Each record differs from a in one field, so an equality that skipped a field would fail
    // here.
    const LevelPrizeData differing[] = {
        {10, 3006, 2, false}, {9, 3007, 2, false}, {9, 3006, 3, false}, {9, 3006, 2, true}};
    for (const LevelPrizeData& other : differing) EXPECT_NE(a, other);
    EXPECT_TRUE(Equals(nullptr, nullptr));
    EXPECT_FALSE(Equals(&a, nullptr));
    EXPECT_FALSE(Equals(nullptr, &a));
    EXPECT_TRUE(Equals(&a, &b));
    // a and b collapse into one entry; the other two differ, which leaves three.
    const std::unordered_set<LevelPrizeData> set = {a, b, differing[0], differing[3]};
    EXPECT_EQ(set.size(), 3u);
}

}  // namespace
