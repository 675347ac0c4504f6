#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Locator.h"
#include "data/ConfigController.h"
#include "engine/core/Random.h"
#include "gameplay/GameController.h"
#include "ui/reward/pfb_MultiKnifeReward.h"
#include "ui_test_support.h"

namespace {

using ui_test::GameWorld;

// The knives a draw of `amount` chests gives, replayed from the same seed the way the chest draws: a
// lucky number from 1 to TotalKnife (upper end excluded) picks the rarity, then a knife of it uniformly.
std::vector<int> ReplayDraws(std::uint64_t seed, int amount, const KnifeConfig& catalogue) {
    engine::Random random(seed);
    std::vector<int> knives;
    for (int i = 0; i < amount; ++i) {
        const int lucky = random.Range(1, catalogue.TotalKnife);
        std::vector<int> candidates;
        for (const KnifeData& knife : catalogue.ListKnifeData)
            if (knife.KNIFE_RARITY == GameController::GetRarityByLuckyNumber(lucky))
                candidates.push_back(knife.Id);
        knives.push_back(
            candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))]);
    }
    return knives;
}

// Ten draws become one entry per distinct knife, in order of first draw, counted; on a catalogue of four
// knives many seeds repeat knives, and the counts always add up to ten.
TEST(TenChestTest, DrawsAreGroupedPerKnifeInOrderOfFirstDraw) {
    GameWorld world;
    world.Boot();
    pfb_MultiKnifeReward* panel = world.Ui().pfb_MultiKnifeReward.Get();
    ASSERT_NE(panel, nullptr);
    ConfigController& configs = *Locator::Get<ConfigController>();
    auto& list = configs.KnifeConfig.ListKnifeData;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const KnifeData& k) { return k.KNIFE_RARITY != KNIFE_RARITY::COMMON; }),
               list.end());
    list.resize(4);
    configs.KnifeConfig.UpdateTotalKnives();
    for (const std::uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        world.rt.GetRandom().Seed(seed);
        panel->RandomKnivesAmount(10);
        const std::vector<int> draws = ReplayDraws(seed, 10, configs.KnifeConfig);
        std::vector<RewardItem> expected;
        for (const int id : draws) {
            auto at = std::find_if(expected.begin(), expected.end(),
                                   [id](const RewardItem& r) { return r.Id == id; });
            if (at == expected.end())
                expected.push_back({REWARD_TYPE::NONE, id, 1});
            else
                ++at->number;
        }
        EXPECT_EQ(panel->ListRewardItem, expected);
        int total = 0;
        for (const RewardItem& item : panel->ListRewardItem) total += item.number;
        EXPECT_EQ(total, 10);
        EXPECT_LE(panel->ListRewardItem.size(), 4u);
    }
}

}  // namespace
