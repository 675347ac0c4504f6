/*
 * Checks the level and monster tables and the levels generated past the end of the authored ones.
 * RandomLevelData derives the kind of monster from the distance to the last authored level and
 * picks one that is not in the caller's lists of monsters already used. Those lists carry the
 * state from call to call, so a run of levels has to pass the same ones each time. The fixture
 * loads the game's own tables, while the narrower cases build tiny ones to force repeats and
 * fallbacks.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/LevelConfig.h"
#include "data/MonsterConfig.h"
#include "data_test_support.h"

namespace {

using data_test::LogCapture;

MonsterData Monster(int id, TYPE_MONSTER type, int hp = 80) {
    return MonsterData{id, "Monster " + std::to_string(id), type, hp};
}

// A level table of `count` plain records whose last bonus ratio is `lastRatio`.
LevelConfig Levels(int count, int lastRatio) {
    LevelConfig levels;
    // The ids run from 1 without gaps, so `count` is also the id of the last authored level.
    for (int id = 1; id <= count; ++id) {
        LevelData data;
        data.LevelId = id;
        data.MonsterId = 1001;
        // Only the last record carries a ratio, which shows that generated levels continue from
        // that one.
        data.RatioBonusHp = id == count ? lastRatio : 0;
        levels.ListLevelData.push_back(data);
    }
    return levels;
}

class LevelTableTest : public ::testing::Test {
protected:
    // The runtime member is built before this runs, so the tables can be loaded here. A failed
    // assertion in SetUp makes gtest skip the test body, which would otherwise work on empty
    // tables.
    void SetUp() override {
        monsters.LoadDataJsonFile();
        levels.LoadDataJsonFile();
        ASSERT_FALSE(monsters.ListMonsterData.empty());
        ASSERT_FALSE(levels.ListLevelData.empty());
    }
    // The id has to be in the table, since the lookup result is dereferenced unchecked.
    TYPE_MONSTER TypeOf(int id) const { return monsters.GetMonsterDataById(id)->TYPE_MONSTER; }

    engine::Runtime runtime{data_test::Options(7)};
    MonsterConfig monsters;
    LevelConfig levels;
    // RandomLevelData updates these lists; they start empty in each test and then remember what
    // was shown during the current cycle.
    std::vector<int> usedNormal;
    std::vector<int> usedBoss;
};

TEST_F(LevelTableTest, GeneratedLevelsFollowTheFiveLevelRhythm) {
    const int n = static_cast<int>(levels.ListLevelData.size());
    EXPECT_NE(levels.GetLevelDataById(n), nullptr) << "level N is authored";
    EXPECT_EQ(levels.GetLevelDataById(n + 1), nullptr) << "level N+1 is generated";
    // The pattern is counted from the last authored level N, not from multiples of five: N+4 is a
    // boss, N+5 a bonus level, and N+6 starts over with a normal monster.
    const TYPE_MONSTER rhythm[] = {TYPE_MONSTER::NORMAL, TYPE_MONSTER::NORMAL, TYPE_MONSTER::NORMAL,
                                   TYPE_MONSTER::BOSS,   TYPE_MONSTER::BONUS,  TYPE_MONSTER::NORMAL};
    for (int i = 0; i < 6; ++i) {
        const int level = n + 1 + i;
        const LevelData data = levels.RandomLevelData(level, monsters, usedNormal, usedBoss);
        EXPECT_EQ(data.LevelId, level);
        EXPECT_EQ(TypeOf(data.MonsterId), rhythm[i]) << "level N+" << i + 1;
        EXPECT_EQ(data.KnifeNumber, 10);
        EXPECT_EQ(data.SpinSpeedIncrease, 0);
        EXPECT_EQ(data.RewardItem, RewardItem{});
        EXPECT_GE(data.SpinType, 4001);
        EXPECT_LE(data.SpinType, 4005);
        EXPECT_EQ(data.RatioBonusHp, levels.GetBonusHpRatioByLevel(level));
    }
    // Of the six levels four were normal and one was a boss. The bonus monster is recorded in
    // neither list.
    EXPECT_EQ(usedNormal.size(), 4u);
    EXPECT_EQ(usedBoss.size(), 1u);
}

TEST_F(LevelTableTest, AGeneratedRunKeepsToTheNormalRosterAndRepeatsNoneBeforeEveryOneHadItsTurn) {
    const int n = static_cast<int>(levels.ListLevelData.size());
    std::vector<int> normals;
    std::vector<int> bosses;
    std::set<int> chests;
    // 400 levels are 80 rounds of five, which gives 240 normal monsters, 80 bosses and 80 bonus
    // monsters: six full normal cycles and ten full boss cycles.
    for (int level = n + 1; level <= n + 400; ++level) {
        const LevelData data = levels.RandomLevelData(level, monsters, usedNormal, usedBoss);
        EXPECT_FALSE(data.MonsterId >= 1041 && data.MonsterId <= 1049) << "level " << level;
        EXPECT_LT(data.MonsterId, 5001)
            << "level " << level << ": challenge-mode monsters stay in their modes";
        const TYPE_MONSTER type = TypeOf(data.MonsterId);
        if (type == TYPE_MONSTER::NORMAL) normals.push_back(data.MonsterId);
        if (type == TYPE_MONSTER::BOSS) bosses.push_back(data.MonsterId);
        if (type == TYPE_MONSTER::BONUS) chests.insert(data.MonsterId);
    }
    EXPECT_EQ(chests, (std::set<int>{2110, 2111, 2112, 2113}));
    // 40 eligible normal monsters and 8 bosses: each cycle shows every one of them exactly once.
    for (std::size_t start = 0; start + 40 <= normals.size(); start += 40) {
        // A set drops duplicates, so a size of 40 proves that no monster came twice within the
        // cycle.
        const std::set<int> cycle(normals.begin() + start, normals.begin() + start + 40);
        EXPECT_EQ(cycle.size(), 40u) << "normal cycle from " << start;
    }
    for (std::size_t start = 0; start + 8 <= bosses.size(); start += 8) {
        const std::set<int> cycle(bosses.begin() + start, bosses.begin() + start + 8);
        EXPECT_EQ(cycle.size(), 8u) << "boss cycle from " << start;
    }
    // Neighbours inside a cycle are already known to differ, so this mainly guards the seam where
    // one cycle ends and the next begins.
    for (std::size_t i = 1; i < bosses.size(); ++i) EXPECT_NE(bosses[i], bosses[i - 1]) << "boss " << i;
    for (std::size_t i = 1; i < normals.size(); ++i) EXPECT_NE(normals[i], normals[i - 1]) << "normal " << i;
}

TEST_F(LevelTableTest, ExhaustedBossesStartANewCycleWithoutTheOneJustShown) {
    MonsterConfig two;
    two.ListMonsterData = {Monster(1001, TYPE_MONSTER::NORMAL), Monster(2001, TYPE_MONSTER::BOSS),
                           Monster(2002, TYPE_MONSTER::BOSS), Monster(2110, TYPE_MONSTER::BONUS)};
    // With one authored level, 5, 10 and 15 are N+4, N+9 and N+14, all boss levels.
    const LevelConfig one = Levels(1, 0);
    // A free choice between two bosses would repeat the last one about half the time, so 20 runs
    // make a missing exclusion practically certain to show.
    for (int run = 0; run < 20; ++run) {
        usedBoss.clear();
        const int first = one.RandomLevelData(5, two, usedNormal, usedBoss).MonsterId;
        const int second = one.RandomLevelData(10, two, usedNormal, usedBoss).MonsterId;
        const int third = one.RandomLevelData(15, two, usedNormal, usedBoss).MonsterId;
        EXPECT_NE(first, second);
        EXPECT_NE(third, second) << "the new cycle does not open with the boss just shown";
        // Both bosses were used after the second call, so the third one emptied the list and
        // entered only its own pick.
        EXPECT_EQ(usedBoss, std::vector<int>{third});
    }
}

TEST_F(LevelTableTest, AKindWithOneMonsterRepeatsItAndAKindWithNoneFallsBack) {
    MonsterConfig sparse;
    sparse.ListMonsterData = {Monster(1001, TYPE_MONSTER::NORMAL), Monster(1041, TYPE_MONSTER::NORMAL),
                              Monster(2001, TYPE_MONSTER::BOSS)};
    const LevelConfig one = Levels(1, 0);
    // With a single boss the rule against repeats has to give way, or there would be nothing to
    // return.
    for (int level : {5, 10, 15})
        EXPECT_EQ(one.RandomLevelData(level, sparse, usedNormal, usedBoss).MonsterId, 2001);
    // Monster 1041 is normal as well but is kept out of generated levels, so 1001 comes up each
    // time, even twice in a row.
    for (int level : {2, 3, 4, 7})
        EXPECT_EQ(one.RandomLevelData(level, sparse, usedNormal, usedBoss).MonsterId, 1001);
    const LogCapture log;
    // Level 6 is N+5, a bonus level, and the table has no bonus monster.
    EXPECT_EQ(one.RandomLevelData(6, sparse, usedNormal, usedBoss).MonsterId, 1001) << "no BONUS monster";
    EXPECT_EQ(log.Count(spdlog::level::warn, "fallback monster 1001"), 1);
}

TEST(LevelBonusHpTest, RatioRisesByTenAtEveryGeneratedBossLevel) {
    const LevelConfig levels = Levels(100, 50);
    // Generated bosses stand at 104, 109 and 114, and the ratio steps from 50 to 60, 70 and 80
    // there. Below 100 it drops by 10 per five full levels: 96 still gives 50, 95 gives 40 and 90
    // gives 30, although the records themselves hold 0.
    const std::pair<int, int> cases[] = {{101, 50}, {103, 50}, {104, 60}, {108, 60}, {109, 70}, {113, 70},
                                         {114, 80}, {100, 50}, {96, 50},  {95, 40},  {90, 30}};
    for (const auto& [level, ratio] : cases) EXPECT_EQ(levels.GetBonusHpRatioByLevel(level), ratio) << level;
}

TEST(LevelSpinTest, DrawBoundariesGiveTheSpinShares) {
    // Each pair of cases marks the two ends of a band, which makes the shares 20, 30, 25, 15 and
    // 10 out of 100.
    const std::pair<int, int> cases[] = {{1, 4001},  {20, 4001}, {21, 4002}, {50, 4002}, {51, 4003},
                                         {75, 4003}, {76, 4004}, {90, 4004}, {91, 4005}, {100, 4005}};
    for (const auto& [x, spin] : cases) EXPECT_EQ(LevelConfig::SpinTypeByDraw(x), spin) << x;
}

TEST_F(LevelTableTest, PickCodesDrawAMonsterOfTheirKindEachTime) {
    const std::pair<int, TYPE_MONSTER> codes[] = {{LevelData::kAnyNormalMonster, TYPE_MONSTER::NORMAL},
                                                  {LevelData::kAnyBoss, TYPE_MONSTER::BOSS},
                                                  {LevelData::kAnyBonusMonster, TYPE_MONSTER::BONUS}};
    for (const auto& [code, type] : codes) {
        std::set<int> seen;
        for (int i = 0; i < 100; ++i) {
            // A pick code takes the place of a monster id, so the same lookup may return a
            // different monster each time. Code that needs one monster throughout has to keep the
            // result.
            const MonsterData* monster = monsters.GetMonsterDataById(code);
            ASSERT_NE(monster, nullptr);
            EXPECT_EQ(monster->TYPE_MONSTER, type) << code;
            seen.insert(monster->Id);
        }
        EXPECT_GT(seen.size(), 1u) << "code " << code << " is drawn anew on every call";
    }
    EXPECT_EQ(monsters.GetMonsterDataById(2005)->Id, 2005);
    // An unknown ordinary id gives null, unlike a pick code, which falls back to a monster.
    EXPECT_EQ(monsters.GetMonsterDataById(4242), nullptr);
}

TEST_F(LevelTableTest, APickCodeWithNoMonsterOfItsKindFallsBackTo1001) {
    MonsterConfig normalsOnly;
    // 1001 stands second on purpose, so the fallback has to find it by id and not just take the
    // first record.
    normalsOnly.ListMonsterData = {Monster(1002, TYPE_MONSTER::NORMAL), Monster(1001, TYPE_MONSTER::NORMAL)};
    const LogCapture log;
    EXPECT_EQ(normalsOnly.GetMonsterDataById(LevelData::kAnyBoss)->Id, 1001);
    EXPECT_EQ(log.Count(spdlog::level::warn, "1001"), 1);
}

TEST(LevelRecordTest, CopiesAreIndependentOfTheTable) {
    MonsterConfig table;
    table.ListMonsterData = {Monster(1001, TYPE_MONSTER::NORMAL, 80)};
    MonsterData copy = MonsterData::NewData(table.ListMonsterData.front());
    // Damage goes to the copy, so the table keeps its full 80 for the next use of that monster.
    copy.HP -= 30;
    EXPECT_EQ(table.ListMonsterData.front().HP, 80);
    EXPECT_EQ(copy.Name, "Monster 1001");

    LevelData level;
    level.LevelId = 4;
    level.MonsterId = 2001;
    level.SpinType = 4003;
    level.SpinSpeedIncrease = 15;
    level.RatioBonusHp = 30;
    level.KnifeNumber = 8;
    LevelData levelCopy = LevelData::NewData(level);
    EXPECT_EQ(levelCopy.LevelId, 4);
    EXPECT_EQ(levelCopy.SpinSpeedIncrease, 15);
    EXPECT_EQ(levelCopy.KnifeNumber, 8);
    levelCopy.RatioBonusHp = 0;
    EXPECT_EQ(level.RatioBonusHp, 30);
}

TEST(LevelRecordTest, LookupTakesTheFirstMatchingLevel) {
    LevelConfig levels = Levels(3, 0);
    // Level 2 now appears twice, and the different monster marks the later record.
    levels.ListLevelData.push_back(levels.ListLevelData[1]);
    levels.ListLevelData.back().MonsterId = 2001;
    // Comparing addresses shows that the lookup points into the table itself. Adding records can
    // move the vector's storage, so such a pointer must not be kept across a push_back.
    EXPECT_EQ(levels.GetLevelDataById(2), &levels.ListLevelData[1]);
    EXPECT_EQ(levels.GetLevelDataById(0), nullptr);
}

}  // namespace
