/*
 * Checks the knife catalogue, the random knife draw, the recommended knife, and the levelling and
 * completion of owned knives. UpdateTotalKnives turns the knives' weights into cumulative
 * thresholds; a draw maps a number onto those thresholds to get a rarity, then picks among the
 * knives of that rarity. The thresholds are stored apart from the list, so they go stale when the
 * list changes without another UpdateTotalKnives call. The draw tests share a seeded generator and
 * a constant catalogue through their fixture, while the others build small tables of their own.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/KnifeConfig.h"
#include "data/KnifeDraw.h"
#include "data/UserKnifeConfig.h"
#include "data_test_support.h"
#include "engine/core/Random.h"
#include "gameplay/GameController.h"

namespace {

using data_test::LogCapture;

// Each price adds one level record, so the length of the list sets the maximum level. The default
// gives levels 1, 2 and 3 with damage 10, 12 and 14 and prices 3, 3 and 4.
KnifeData Knife(int id, KNIFE_RARITY rarity, int weight, std::vector<int> prices = {3, 3, 4}) {
    KnifeData knife;
    knife.Id = id;
    knife.Name = "Knife " + std::to_string(id);
    knife.KNIFE_RARITY = rarity;
    knife.RatioChanceToEarn = weight;
    for (std::size_t i = 0; i < prices.size(); ++i)
        knife.ListKnifeLevelData.push_back(
            {static_cast<int>(i) + 1, 10 + 2 * static_cast<int>(i), prices[i]});
    return knife;
}

// Per-rarity weights C=50, U=30, R=15, E=4, L=1, spread over two knives for the common and rare bands.
KnifeConfig ExampleCatalogue() {
    KnifeConfig catalogue;
    catalogue.ListKnifeData = {Knife(3001, KNIFE_RARITY::COMMON, 30),   Knife(3002, KNIFE_RARITY::COMMON, 20),
                               Knife(3006, KNIFE_RARITY::UNCOMMON, 30), Knife(3010, KNIFE_RARITY::RARE, 10),
                               Knife(3011, KNIFE_RARITY::RARE, 5),      Knife(3014, KNIFE_RARITY::EPIC, 4),
                               Knife(3018, KNIFE_RARITY::LEGENDARY, 1)};
    // Has to follow the filling of the list, because the thresholds are computed from it.
    catalogue.UpdateTotalKnives();
    return catalogue;
}

class KnifeDrawTest : public ::testing::Test {
protected:
    // Rarities drawn for a reward kind over many draws with a fixed seed.
    std::map<KNIFE_RARITY, int> Draws(const KnifeConfig& knives, REWARD_TYPE type, int count = 3000) {
        // A rarity that was not drawn gets no entry, so count() on the result tells whether it
        // came up at all.
        std::map<KNIFE_RARITY, int> seen;
        for (int i = 0; i < count; ++i) {
            const KnifeData* knife =
                KnifeDraw::KnifeByType(static_cast<int>(type), knives, random);
            // gtest's ASSERT macros cannot be used in a function that returns a value, so the
            // failure is recorded by hand and the loop left before the null pointer is used.
            if (!knife) {
                ADD_FAILURE() << "no knife for kind " << static_cast<int>(type);
                return seen;
            }
            ++seen[knife->KNIFE_RARITY];
        }
        return seen;
    }

    engine::Runtime runtime{data_test::Options()};
    // The fixed seed makes the draws repeatable, and each test starts from it again because the
    // fixture is rebuilt.
    engine::Random random{20240611};
    const KnifeConfig catalogue = ExampleCatalogue();
};

TEST_F(KnifeDrawTest, WeightsGiveCumulativeThresholds) {
    // Each threshold adds its band's weight to the one before: 50, 50+30=80, 80+15=95, 95+4=99,
    // 99+1=100.
    EXPECT_EQ(catalogue.NumberCommon, 50);
    EXPECT_EQ(catalogue.NumberUncommon, 80);
    EXPECT_EQ(catalogue.NumberRare, 95);
    EXPECT_EQ(catalogue.NumberEpic, 99);
    EXPECT_EQ(catalogue.NumberLegendary, 100);
    EXPECT_EQ(catalogue.TotalKnife, 100);
}

TEST_F(KnifeDrawTest, LuckyNumbersFallIntoTheirBands) {
    // A threshold is the last number of its own band, so 50 is still common and 51 is uncommon.
    // Numbers outside 1 to 100 fall back to common.
    const std::pair<int, KNIFE_RARITY> cases[] = {
        {1, KNIFE_RARITY::COMMON},    {50, KNIFE_RARITY::COMMON}, {51, KNIFE_RARITY::UNCOMMON},
        {80, KNIFE_RARITY::UNCOMMON}, {81, KNIFE_RARITY::RARE},   {95, KNIFE_RARITY::RARE},
        {96, KNIFE_RARITY::EPIC},     {99, KNIFE_RARITY::EPIC},   {100, KNIFE_RARITY::LEGENDARY},
        {101, KNIFE_RARITY::COMMON},  {0, KNIFE_RARITY::COMMON},  {-3, KNIFE_RARITY::COMMON}};
    for (const auto& [n, rarity] : cases)
        EXPECT_EQ(KnifeDraw::RarityByLuckyNumber(n, catalogue), rarity) << n;
}

TEST_F(KnifeDrawTest, WithoutALegendaryWeightTheTopBandIsCommon) {
    KnifeConfig noLegendary = catalogue;
    // The legendary knife is the last in the list, so this removes that whole band.
    noLegendary.ListKnifeData.pop_back();
    noLegendary.UpdateTotalKnives();
    // A band without weight gets threshold 0 instead of repeating the 99 below it, so 100 matches
    // no band and ends up common.
    EXPECT_EQ(noLegendary.NumberLegendary, 0);
    EXPECT_EQ(noLegendary.TotalKnife, 99);
    EXPECT_EQ(KnifeDraw::RarityByLuckyNumber(100, noLegendary), KNIFE_RARITY::COMMON);
}

TEST_F(KnifeDrawTest, EachRewardKindDrawsOnlyItsRarities) {
    struct Case {
        REWARD_TYPE type;
        std::vector<KNIFE_RARITY> possible;
    };
    const Case cases[] = {
        {REWARD_TYPE::WEAPON_TYPE3,
         {KNIFE_RARITY::COMMON, KNIFE_RARITY::UNCOMMON, KNIFE_RARITY::RARE, KNIFE_RARITY::EPIC}},
        {REWARD_TYPE::WEAPON_TYPE2, {KNIFE_RARITY::UNCOMMON, KNIFE_RARITY::RARE, KNIFE_RARITY::EPIC}},
        {REWARD_TYPE::WEAPON_TYPE1, {KNIFE_RARITY::COMMON, KNIFE_RARITY::UNCOMMON, KNIFE_RARITY::RARE}},
    };
    for (const Case& c : cases) {
        // Epic has only 4 numbers out of 100, so it takes many draws for a possible rarity to be
        // certain to appear. The two loops then check both directions: nothing outside the list,
        // and nothing in it missing.
        const auto seen = Draws(catalogue, c.type);
        for (const auto& [rarity, count] : seen)
            EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), rarity), c.possible.end())
                << "kind " << static_cast<int>(c.type) << " drew rarity " << static_cast<int>(rarity);
        for (const KNIFE_RARITY rarity : c.possible)
            EXPECT_GT(seen.count(rarity), 0u)
                << "kind " << static_cast<int>(c.type) << " never drew rarity " << static_cast<int>(rarity);
        EXPECT_EQ(seen.count(KNIFE_RARITY::LEGENDARY), 0u)
            << "the single legendary number is the excluded top";
    }
}

TEST_F(KnifeDrawTest, KnivesOfOneRarityAreEquallyLikely) {
    std::map<int, int> byId;
    // The weights decide how often the common band comes up, not which knife is taken from it. A
    // weighted pick would give a ratio near 30/20 = 1.5, far outside the tolerance.
    for (int i = 0; i < 4000; ++i) ++byId[KnifeDraw::KnifeByType(1, catalogue, random)->Id];
    // 3001 and 3002 share the common band although their weights are 30 and 20.
    EXPECT_NEAR(static_cast<double>(byId[3001]) / byId[3002], 1.0, 0.15);
}

TEST_F(KnifeDrawTest, OtherKindsDrawNoKnife) {
    // Null is the normal answer for a kind that grants no knife, so callers have to check for it.
    for (const REWARD_TYPE type : {REWARD_TYPE::NONE, REWARD_TYPE::WEAPON_TYPE4, REWARD_TYPE::COIN})
        EXPECT_EQ(KnifeDraw::KnifeByType(static_cast<int>(type), catalogue, random), nullptr);
}

TEST_F(KnifeDrawTest, ARarityWithoutKnivesGivesTheNearestOneThatHas) {
    KnifeConfig noEpic = catalogue;  // thresholds still count the epic band
    // UpdateTotalKnives is deliberately not called afterwards, so the numbers 96 to 99 still mean
    // epic although no epic knife is left.
    std::erase_if(noEpic.ListKnifeData,
                  [](const KnifeData& k) { return k.KNIFE_RARITY == KNIFE_RARITY::EPIC; });
    const LogCapture log;
    const auto seen = Draws(noEpic, REWARD_TYPE::WEAPON_TYPE2, 500);
    EXPECT_EQ(seen.count(KNIFE_RARITY::EPIC), 0u);
    // Rare is the neighbouring band that still has knives. at() throws if no rare knife was drawn
    // at all, which also fails the test.
    EXPECT_GT(seen.at(KNIFE_RARITY::RARE), 0);
    EXPECT_GT(log.Count(spdlog::level::warn, "no knife of rarity 4"), 0);
}

TEST_F(KnifeDrawTest, AnEmptyRangeOrCatalogueNeverCrashes) {
    KnifeConfig commonsOnly;
    commonsOnly.ListKnifeData = {Knife(3001, KNIFE_RARITY::COMMON, 10)};
    commonsOnly.UpdateTotalKnives();
    const LogCapture log;
    // Kind 2 leaves out commons, and this catalogue has nothing else, so there is no number to
    // draw. The result is a common knife and one warning, not null.
    const KnifeData* knife = KnifeDraw::KnifeByType(2, commonsOnly, random);
    ASSERT_NE(knife, nullptr) << "WEAPON_TYPE2 with nothing above the uncommon band";
    EXPECT_EQ(knife->Id, 3001);
    EXPECT_EQ(log.Count(spdlog::level::warn, "empty range"), 1);

    // With no knives at all there is nothing to fall back to, so null is the only possible answer.
    const KnifeConfig empty;
    EXPECT_EQ(KnifeDraw::KnifeByType(3, empty, random), nullptr);
}

TEST(KnifeRecommendTest, TheHighestLevelTimesRarityWinsAndTiesKeepLevelOrder) {
    KnifeConfig catalogue;
    catalogue.ListKnifeData = {Knife(3001, KNIFE_RARITY::COMMON, 1), Knife(3006, KNIFE_RARITY::UNCOMMON, 1),
                               Knife(3010, KNIFE_RARITY::RARE, 1), Knife(3018, KNIFE_RARITY::LEGENDARY, 1)};
    struct Case {
        const char* what;
        std::vector<UserKnifeData> owned;
        std::vector<int> excluded;
        int expected;
    };
    // The score is level times rarity, with common counting 1, uncommon 2 and rare 3. In the first
    // case 3001 scores 3*1=3 and 3010 scores 2*3=6; in the second both score 4, and 3001 wins by
    // its level 4 although it is listed later. When no knife qualifies the answer is 3002, which
    // this catalogue does not even contain.
    const Case cases[] = {
        {"score 6 beats 3", {{3001, 3, 0}, {3010, 2, 0}}, {}, 3010},
        {"a tie keeps the higher level first", {{3006, 2, 0}, {3001, 4, 0}}, {}, 3001},
        {"locked knives do not count", {{3018, 0, 9}, {3001, 1, 0}}, {}, 3001},
        {"excluded knives do not count", {{3010, 5, 0}, {3001, 1, 0}}, {3010}, 3001},
        {"every owned knife excluded", {{3001, 2, 0}, {3006, 1, 0}}, {3001, 3006}, 3002},
        {"nothing owned", {{3001, 0, 0}}, {}, 3002},
    };
    for (const Case& c : cases) {
        UserKnifeConfig user;
        user.ListUserKnifeData = c.owned;
        EXPECT_EQ(user.GetHighestLevelKnifeIdWithConstraint(c.excluded, catalogue), c.expected) << c.what;
    }
}

TEST(KnifePriceTest, StepsCostThePriceOfLeavingTheCurrentLevel) {
    const KnifeData knife = Knife(3001, KNIFE_RARITY::COMMON, 1, {3, 5, 7});
    UserKnifeData user{3001, 0, 1};
    EXPECT_FALSE(user.LevelUp(knife)) << "1 piece of 3";
    // A refused step must leave both level and pieces untouched.
    EXPECT_EQ(user, (UserKnifeData{3001, 0, 1}));
    user.piece = 3;
    EXPECT_TRUE(user.LevelUp(knife));
    EXPECT_EQ(user, (UserKnifeData{3001, 1, 0})) << "unlocking costs level 1's price";
    user.piece = 3;
    EXPECT_TRUE(user.LevelUp(knife));
    EXPECT_EQ(user, (UserKnifeData{3001, 2, 0})) << "leaving level 1 costs level 1's price again";
    // Leaving level 2 costs 5, so 12-5=7 pieces remain. That equals the price stored for level 3,
    // so the refusals below come from the level limit and not from a lack of pieces.
    user.piece = 12;
    EXPECT_TRUE(user.LevelUp(knife));
    EXPECT_EQ(user, (UserKnifeData{3001, 3, 7})) << "leaving level 2 costs 5";
    EXPECT_FALSE(user.CanLevelUp(knife)) << "level 3 is the maximum, whatever the pieces";
    EXPECT_FALSE(user.LevelUp(knife));
    EXPECT_EQ(user.KnifeLevel, knife.MaxLevel());
}

TEST(KnifeOwnershipTest, ASavedListIsCompletedAndKeptWithinTheLevelRecords) {
    KnifeConfig catalogue;
    catalogue.ListKnifeData = {Knife(3001, KNIFE_RARITY::COMMON, 1), Knife(3002, KNIFE_RARITY::COMMON, 1),
                               Knife(3009, KNIFE_RARITY::UNCOMMON, 1)};
    UserKnifeConfig user;
    // Level 9 lies beyond the three level records and is cut to 3, while the 4 pieces are kept.
    user.ListUserKnifeData = {{3001, 9, 4}};
    EXPECT_TRUE(user.CompleteWith(catalogue));
    // Missing knives are added with no pieces: 3002 already unlocked at level 1, 3009 locked at
    // level 0.
    EXPECT_EQ(user.ListUserKnifeData, (std::vector<UserKnifeData>{{3001, 3, 4}, {3002, 1, 0}, {3009, 0, 0}}));
    // The return value reports whether anything changed, so a second pass over a complete list
    // gives false.
    EXPECT_FALSE(user.CompleteWith(catalogue)) << "nothing left to change";
}

TEST(KnifeCatalogueTest, LookupsAndRarities) {
    KnifeConfig catalogue = ExampleCatalogue();
    EXPECT_EQ(catalogue.GetKnifeDataById(3010)->Name, "Knife 3010");
    EXPECT_EQ(catalogue.GetKnifeDataById(9999), nullptr);
    EXPECT_EQ(catalogue.GetRarityById(3014), KNIFE_RARITY::EPIC);
    // Levels count from 1, so level 2 is the second record with damage 10+2*1=12. Level 4 is past
    // the end and gives null.
    EXPECT_EQ(catalogue.GetKnifeDataById(3001)->GetKnifeLevelDataByLevel(2)->Damage, 12);
    EXPECT_EQ(catalogue.GetKnifeDataById(3001)->GetKnifeLevelDataByLevel(4), nullptr);
    const KnifeData defaults;
    EXPECT_EQ(defaults.SkillDescription, "X2 Damage to boss");
    EXPECT_EQ(defaults.KNIFE_RARITY, KNIFE_RARITY::COMMON);
}

}  // namespace
