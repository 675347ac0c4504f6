/*
 * Plays whole levels through the game controller and checks its rules for knives, losses, level
 * choice, rewards and wins. The knife count is the centre of it: a tap lowers it, a count that
 * reaches 0 starts a delayed loss check, and a knife given back, a kill or a changed level can
 * stop that check from ending the level. Tests that start or change a level must wait until it is
 * live before they read it. The chest tests work on the reward table directly, apart from one that
 * goes through the controller and reads the saved list back.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/ChestRewardConfig.h"
#include "data/DataController.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "gameplay_test_support.h"

namespace {

using gameplay_test::GameWorld;

// The limit works upward only: 12 and 11 are stored as 10, while -2 stays -2 and is not raised to
// 0.
TEST(KnifeCountTest, CappedAtTenNegativeKeptAsItIs) {
    GameWorld world;
    GameController& level = world.Level();
    struct Case {
        int set;
        int stored;
    };
    for (const Case c : {Case{12, 10}, Case{10, 10}, Case{11, 10}, Case{3, 3}, Case{-2, -2}, Case{1, 1}}) {
        level.SetTimeHits(c.set);
        EXPECT_EQ(level.TimeHits(), c.stored) << c.set;
    }
}

// The same limit holds for the number a level starts with. One world plays the three levels in a
// row, so nothing of an earlier count may remain.
TEST(KnifeCountTest, ALevelStartsWithItsKnivesAtMostTen) {
    GameWorld world;
    for (const auto& [knives, held] : {std::pair{12, 10}, std::pair{8, 8}, std::pair{10, 10}}) {
        world.PlayLevel(1049, knives);
        EXPECT_EQ(world.Level().TimeHits(), held) << knives;
    }
}

TEST(KnifeQueueTest, ATapThrowsTheWaitingKnifeAndTheNextOneFollows) {
    GameWorld world;
    world.PlayLevel(1049, 2);
    GameController& level = world.Level();
    KnifeController* first = level.currentKnife;
    ASSERT_NE(first, nullptr);
    level.TapToHit();
    EXPECT_TRUE(first->isFire);
    // The count drops at the throw, not at the hit: 2 becomes 1 while the first knife is still on
    // its way.
    EXPECT_EQ(level.TimeHits(), 1);
    ASSERT_NE(level.currentKnife, nullptr) << "the next knife is made at once";
    EXPECT_NE(level.currentKnife, first);
    // The next knife has to be given the current damage as it is made, since it may be thrown
    // right away.
    EXPECT_EQ(level.currentKnife->Damage, level.CurrentDamageKnife);
    world.Seconds(0.3);
    level.TapToHit();
    EXPECT_EQ(level.TimeHits(), 0);
    EXPECT_EQ(level.currentKnife, nullptr) << "the last knife: none follows";
    // The count must stay at 0 here; a tap that still counted would bring it to -1.
    level.TapToHit();
    EXPECT_EQ(level.TimeHits(), 0) << "a tap while no knife waits is ignored";
}

// The count rising from 0 while the level is live and no knife waits (a knife given after the last
// throw) makes a knife, so the level goes on; no second knife is made while one waits.
TEST(KnifeQueueTest, AKnifeOwedAfterTheLastThrowIsMade) {
    // Knife 3009 waits 0.55 s before a loss, which leaves time to hand a knife back after the last
    // throw.
    GameWorld world({{"CurrentKnifeId", 3009}});
    world.PlayLevel(1049, 1);
    GameController& level = world.Level();
    level.TapToHit();
    ASSERT_EQ(level.currentKnife, nullptr);
    // From 0 to 1 with no knife waiting: the knife exists as soon as the call returns, without a
    // frame in between.
    level.SetTimeHits(level.TimeHits() + 1);
    ASSERT_NE(level.currentKnife, nullptr);
    KnifeController* made = level.currentKnife;
    // One second is well past the 0.55 s wait, so the check that began at the last throw has had
    // its chance to end the level.
    world.Seconds(1.0);
    EXPECT_EQ(world.State(), GAME_STATE::START) << "the kitchen knife's wait saw a knife held again";
    level.isRevived = true;
    // From 1 to 6 while a knife waits. Neither the rise nor the revive after it may replace the
    // waiting knife.
    level.SetTimeHits(level.TimeHits() + 5);
    level.OnRevive();
    EXPECT_EQ(level.currentKnife, made) << "a revive with a knife waiting makes no second one";
    std::vector<KnifeController*> live;
    world.session->GetRuntime().GetScene().FindAllOfType(live);
    // Searches the scene for knives not thrown yet, because a surplus one would not show in
    // currentKnife.
    EXPECT_EQ(std::count_if(live.begin(), live.end(), [](const KnifeController* k) { return !k->isFire; }),
              1);
}

// A knife kind and how long the level waits for its last effects before it is lost.
struct WaitCase {
    int knifeId;
    double lossAfter;  // seconds from the count reaching 0 to END
};

TEST(LossCheckTest, WaitsByTheEquippedKnife) {
    for (const WaitCase c : {WaitCase{3002, 0.35}, WaitCase{3009, 0.55}, WaitCase{3017, 4.35}}) {
        GameWorld world({{"CurrentKnifeId", c.knifeId}});
        world.PlayLevel(1049);
        world.Level().SetTimeHits(0);
        // Looks 0.05 s before and 0.05 s after the expected moment: for 3002 the level still runs
        // at 0.30 s and is over at 0.40 s, for 3017 at 4.30 s and 4.40 s.
        world.Seconds(c.lossAfter - 0.05);
        EXPECT_EQ(world.State(), GAME_STATE::START) << c.knifeId;
        world.Seconds(0.1);
        EXPECT_EQ(world.State(), GAME_STATE::END) << c.knifeId;
    }
}

TEST(LossCheckTest, TheKitchenKnifeDropsItsCheckWhenAKnifeCameBack) {
    GameWorld world({{"CurrentKnifeId", 3009}});
    world.PlayLevel(1049);
    world.Level().SetTimeHits(0);
    world.Seconds(0.1);
    // The knife comes back at 0.1 s, before the check is due at 0.55 s. The level is then watched
    // until 1.1 s, so a check that still ran would be seen.
    world.Level().SetTimeHits(1);
    world.Seconds(1.0);
    EXPECT_EQ(world.State(), GAME_STATE::START);
}

TEST(LossCheckTest, TheGhostKnifeDropsItsCheckWhenTheLevelChanged) {
    GameWorld world({{"CurrentKnifeId", 3017}});
    world.PlayLevel(1049);
    world.Level().SetTimeHits(0);
    world.Seconds(1.0);
    // The level number changes in the profile 1 s into the 4.35 s wait. The test ends at 4.6 s,
    // after the check would have fired.
    world.Profile().SetCurrentLevel(world.Profile().CurrentLevel() + 1);
    world.Seconds(3.6);
    EXPECT_EQ(world.State(), GAME_STATE::START);
}

TEST(LossCheckTest, AKillBeforeTheCheckIsAWin) {
    GameWorld world;
    world.PlayLevel(1049);
    world.Level().SetTimeHits(0);
    // The hit points are written directly, after the count has reached 0, so the loss is already
    // pending when the monster dies.
    world.Level().currentMonster->MonsterData.HP = 0;
    world.Seconds(0.5);
    EXPECT_NE(world.State(), GAME_STATE::END) << "no loss: the kill decides";
}

// In normal mode the first loss gives PRELOSE and a loss after a revive gives LOSE. The challenge
// modes end with their own state, with or without a revive in these rows. The tutorial is not in
// the table, as its loss starts the level again.
TEST(LossRoutingTest, TheResultOfALossByModeAndRevive) {
    struct Case {
        GAME_MODE mode;
        bool revived;
        END_STATE state;
    };
    const Case cases[] = {
        {GAME_MODE::NORMAL_MODE, false, END_STATE::PRELOSE},
        {GAME_MODE::NORMAL_MODE, true, END_STATE::LOSE},
        {GAME_MODE::BONUS_MODE, false, END_STATE::END_CHALLENGE_MODE},
        {GAME_MODE::GHOST_MODE, true, END_STATE::END_CHALLENGE_MODE},
        {GAME_MODE::ORC_MODE, false, END_STATE::END_CHALLENGE_MODE},
        {GAME_MODE::SOLAR_SYSTEM_MODE, false, END_STATE::END_CHALLENGE_MODE},
        {GAME_MODE::SLIME_MODE, true, END_STATE::END_CHALLENGE_MODE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameController::LossEndState(c.mode, c.revived), c.state) << static_cast<int>(c.mode);
}

TEST(LossRoutingTest, ATutorialLossReplaysTheLevel) {
    GameWorld world({{"GameMode", 3}, {"LevelTutorialMode", 2}});
    // Stops here if the saved values did not lead to the tutorial, since the checks below would
    // mean nothing in another mode.
    ASSERT_EQ(world.Manager().GAME_MODE(), GAME_MODE::TUTORIAL_MODE);
    world.Level().SetTimeHits(0);
    world.Seconds(0.4);
    EXPECT_NE(world.State(), GAME_STATE::END);
    // The count is full again, so the level was restarted. The comparison holds while the record
    // asks for at most ten knives, because the count is capped there.
    EXPECT_EQ(world.Level().TimeHits(), world.Level().CurrentLevelData->KnifeNumber);
    EXPECT_EQ(world.Level().CurrentMonsterData.Id, 1041);
}

TEST(LevelChoiceTest, ReplayingAGeneratedLevelKeepsItsRecord) {
    GameWorld world({{"CurrentLevel", 75}});
    GameController& level = world.Level();
    // A copy, not a reference: a restart may write a new record to the same place, and comparing
    // that with itself would prove nothing.
    const LevelData record = *level.CurrentLevelData;
    const int monster = level.CurrentMonsterData.Id;
    EXPECT_EQ(record.LevelId, 75);
    for (int i = 0; i < 3; ++i) {
        level.OnRestart();
        ASSERT_TRUE(world.UntilLive());
        EXPECT_EQ(*level.CurrentLevelData, record);
        EXPECT_EQ(level.CurrentMonsterData.Id, monster);
        // The spin pattern must match as well, so a replay may not draw a different one.
        EXPECT_EQ(level.currentMonster->CurrentSpinType, record.SpinType);
    }
}

TEST(LevelChoiceTest, BackgroundsFollowTheMonsterType) {
    GameWorld world;
    // One monster of each type, with the name of the sprite expected behind it.
    const std::map<int, std::string> backgrounds = {
        {1049, "bg_normal"}, {2001, "bg_boss"}, {2110, "bg_bonus"}};
    for (const auto& [monster, sprite] : backgrounds) {
        world.PlayLevel(monster);
        ASSERT_NE(world.Level().BGGame, nullptr);
        EXPECT_EQ(world.Level().BGGame->Sprite().name, sprite) << monster;
    }
}

// The backgrounds are as tall as the 9:16 view; wider screens scale them up to cover the width. Screens
// narrower than 9:16 keep the field's width in view (a taller view; 7.6 units at 9:19.5, with a margin
// for the knives stuck in side satellites), and the backgrounds scale up to cover that height.
TEST(LevelChoiceTest, TheBackgroundCoversEveryScreenShape) {
    struct Case {
        engine::Vec2 output;
        float scale;
        float viewHeight;
    };
    // At 3:4 the view keeps its height, and the width grows by (3/4) / (9/16) = 4/3, which is the
    // scale. At 600 x 1300 the view must be 7.6 wide, so it is 7.6 x 1300 / 600 = 16.47 tall, and
    // 16.47 / 12.8 gives a scale of about 1.29.
    for (const Case c : {Case{{540, 960}, 1.0f, 12.8f}, Case{{768, 1024}, 4.0f / 3.0f, 12.8f},
                         Case{{600, 1300}, 7.6f * 1300 / 600 / 12.8f, 7.6f * 1300 / 600}}) {
        GameWorld world({}, 7, c.output);
        world.Frames(1);
        ASSERT_NE(world.Level().BGGame, nullptr);
        EXPECT_NEAR(world.Level().BGGame->GetTransform().LocalScale().x, c.scale, 1e-4f) << c.output.x;
        const auto* camera = world.session->GetRuntime().GetScene().FindFirstOfType<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->ViewHeight(), c.viewHeight, 1e-4f) << c.output.x;
        // Saves a picture only when the environment variable names a folder, and only for the 3:4
        // screen; an ordinary run writes nothing.
        if (const char* folder = std::getenv("BLADESPIN_SHOTS"); folder && c.output.x == 768)
            world.session->SaveScreenshot(std::filesystem::path(folder) / "gameplay_3x4.png");
    }
}

TEST(LevelChoiceTest, AMissingMonsterIsPlayedByTheFallback) {
    GameWorld world;
    // No monster has the number 4242, so the level has to start with 1001 instead of failing.
    world.PlayLevel(4242);
    EXPECT_EQ(world.Level().currentMonster->MonsterData.Id, 1001);
}

// What one chest may give: the range of coins with both ends included, the kind of knife piece,
// and how often that piece comes.
struct ChestCase {
    int monsterId;
    int minCoins;
    int maxCoins;
    REWARD_TYPE knife;
    double knifeShare;  // of draws that give the knife
};

// The chest table as it ships.
ChestRewardConfig ShippedChestRewards() {
    std::ifstream file(std::string(BLADESPIN_ASSETS) + "/tables/ChestRewardConfig.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ChestRewardConfig config;
    auto parsed = DataController::ParseTo<std::vector<ChestRewardData>>(text);
    // A function that returns a value cannot use ASSERT, which returns without one. A failed parse
    // is therefore only recorded, and the config goes back without the table's rows.
    EXPECT_TRUE(parsed.has_value()) << "the shipped chest table parses";
    if (parsed) config.ListChestRewardData = std::move(*parsed);
    return config;
}

TEST(ChestRewardTest, CoinsAndKnifePiecesPerChest) {
    const ChestRewardConfig chests = ShippedChestRewards();
    const ChestCase cases[] = {
        {2110, 150, 200, REWARD_TYPE::WEAPON_TYPE1, 1.0},
        {2111, 300, 1000, REWARD_TYPE::NONE, 0.0},
        {2112, 300, 500, REWARD_TYPE::WEAPON_TYPE1, 0.2},
        {2113, 300, 500, REWARD_TYPE::WEAPON_TYPE2, 1.0},
    };
    // The fixed seed makes the draws the same in every run, so the statistical checks below either
    // hold or fail for good.
    engine::Random random(11);
    constexpr int kDraws = 4000;
    for (const ChestCase& c : cases) {
        // The lowest value starts far above any amount in the table, so the first draw replaces
        // it.
        int low = 1 << 30, high = 0, knives = 0;
        for (int i = 0; i < kDraws; ++i) {
            const ChestRewardConfig::Draw reward = chests.DrawReward(c.monsterId, random);
            ASSERT_TRUE(reward.known);
            low = std::min(low, reward.coins);
            high = std::max(high, reward.coins);
            if (reward.knife != REWARD_TYPE::NONE) {
                ASSERT_EQ(reward.knife, c.knife) << c.monsterId;
                ++knives;
            }
        }
        // Both ends must really turn up. The widest range, 300 to 1000, has 701 amounts, so far
        // fewer than 4000 draws could miss one of them.
        EXPECT_EQ(low, c.minCoins) << c.monsterId << ": both ends are drawn";
        EXPECT_EQ(high, c.maxCoins) << c.monsterId;
        // For a share of 0.2 the spread over 4000 draws is about 0.006, so a tolerance of 0.025
        // leaves four times that.
        EXPECT_NEAR(static_cast<double>(knives) / kDraws, c.knifeShare, 0.025) << c.monsterId;
    }
    // Numbers without a row in the table are reported as unknown, so a caller can tell them from
    // an empty reward.
    EXPECT_FALSE(chests.DrawReward(5401, random).known);
    EXPECT_FALSE(chests.DrawReward(1001, random).known);
}

TEST(ChestRewardTest, CoinsJoinAWaitingCoinEntry) {
    std::vector<RewardItem> list(2);
    list[0].Init(REWARD_TYPE::WEAPON_TYPE2, 2);
    list[1].Init(REWARD_TYPE::COIN, 300);
    // The coins are added to the entry that is there, wherever it stands: 300 + 777 = 1077, and
    // the list does not grow.
    ChestRewardConfig::AddReward(list, {777, REWARD_TYPE::NONE, true});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].number, 1077);
    // Coins and a knife piece in one reward go separate ways: 1077 + 250 = 1327 in the old entry,
    // and the piece as a new entry at the end, with the number 1.
    ChestRewardConfig::AddReward(list, {250, REWARD_TYPE::WEAPON_TYPE1, true});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].number, 1327);
    EXPECT_EQ(list[2].REWARD_TYPE, REWARD_TYPE::WEAPON_TYPE1);
    EXPECT_EQ(list[2].number, 1);
    std::vector<RewardItem> empty;
    ChestRewardConfig::AddReward(empty, {500, REWARD_TYPE::NONE, true});
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].REWARD_TYPE, REWARD_TYPE::COIN);
    EXPECT_EQ(empty[0].number, 500);
}

TEST(ChestRewardTest, AKilledChestSavesTheList) {
    GameWorld world;
    world.PlayLevel(2111);
    GameController& level = world.Level();
    RewardItem waiting;
    waiting.Init(REWARD_TYPE::COIN, 300);
    level.ListRewardItem = {waiting};
    level.OnCreateRewardAfterKillChest();
    // Still one entry, because the chest's coins joined the 300 that were waiting.
    ASSERT_EQ(level.ListRewardItem.size(), 1u);
    EXPECT_GE(level.ListRewardItem[0].number, 800);
    EXPECT_LE(level.ListRewardItem[0].number, 2300);
    // Read back from storage, so the list must have been saved in the same call and not only
    // changed in memory.
    const auto saved = DataController::ReadList<RewardItem>(DataController::RewardChallengeModePath);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, level.ListRewardItem);
}

TEST(WinTest, TheNextLevelOfEachMode) {
    GameWorld world;
    const int level = world.Profile().CurrentLevel();
    world.Level().OnNextLevel();
    EXPECT_EQ(world.Profile().CurrentLevel(), level + 1);
    // The profile moves on at once, but the controller's own level number is read only after the
    // new level is live.
    ASSERT_TRUE(world.UntilLive());
    EXPECT_EQ(world.Level().CurrentLevel, level + 1);
    EXPECT_TRUE(world.Level().WinBonus()) << "normal mode: a chest's reward popup";
}

TEST(WinTest, TheLastLevelOfAChallengeEndsItWithoutAdvancing) {
    GameWorld world({{"GameMode", 4}, {"LevelBonusMode", 11}});
    ASSERT_EQ(world.Manager().GAME_MODE(), GAME_MODE::GHOST_MODE);
    const auto count = static_cast<int>(world.Tables().GhostModeConfig.ListLevelData.size());
    // The test starts at level 11, the last but one, and that is true only while the table has
    // twelve rows.
    ASSERT_EQ(count, 12);
    EXPECT_FALSE(world.Level().WinBonus());
    world.Level().OnNextLevel();
    EXPECT_EQ(world.Profile().LevelChallengeMode(), 12);
    ASSERT_TRUE(world.UntilLive());
    EXPECT_TRUE(world.Level().WinBonus());
    // On level 12 there is no next one, so the number must stay at 12 rather than run past the end
    // of the table.
    world.Level().OnNextLevel();
    EXPECT_EQ(world.Profile().LevelChallengeMode(), 12) << "the last level stays";
}

TEST(WeaponChangeTest, TheWaitingKnifeIsRemadeOfTheChosenKind) {
    GameWorld world;
    GameController& level = world.Level();
    KnifeController* before = level.currentKnife;
    world.Profile().SetCurrentKnifeId(3006);
    level.OnChangeWeapon(nullptr);
    ASSERT_NE(level.currentKnife, nullptr);
    EXPECT_NE(level.currentKnife, before);
    // The old knife is switched off, not destroyed, so its pointer can still be read here.
    EXPECT_FALSE(before->GetGameObject().ActiveSelf());
    EXPECT_EQ(level.currentKnife->IdKnife, 3006);
    EXPECT_EQ(level.CurrentKnifeData.Id, 3006);
    // The damage comes from the first entry of the new knife's level data, so it must change
    // together with the kind.
    EXPECT_EQ(level.CurrentDamageKnife, level.CurrentKnifeData.ListKnifeLevelData.at(0).Damage);
    level.OnCheckUpdateKnife(3002);
    EXPECT_EQ(level.currentKnife->IdKnife, 3006) << "another knife levelled up: nothing changes";
}

}  // namespace
