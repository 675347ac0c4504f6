/*
 * Loads the chest table, draws one beaten monster's reward from it and merges that into a pending
 * list. DrawReward changes nothing but the random state, so a reward counts only once AddReward
 * has filed it.
 */
#include "data/ChestRewardConfig.h"

#include <algorithm>

#include "data/AuthoredTable.h"
#include "engine/core/Random.h"

namespace {
constexpr std::string_view kTableName = "ChestRewardConfig";
}

void ChestRewardConfig::LoadDataJsonFile() {
    authored_table::ParseInto(kTableName, authored_table::ReadDataJsonFile(kTableName), ListChestRewardData);
}

const ChestRewardData* ChestRewardConfig::GetChestRewardDataById(const int monsterId) const {
    for (const ChestRewardData& data : ListChestRewardData)
        if (data.MonsterId == monsterId) return &data;
    return nullptr;
}

ChestRewardConfig::Draw ChestRewardConfig::DrawReward(const int monsterId, engine::Random& random) const {
    const ChestRewardData* data = GetChestRewardDataById(monsterId);
    if (!data) return {};
    Draw reward;
    reward.known = true;
    // The upper bound of Range is excluded, hence the + 1: CoinMin 10 and CoinMax 20 draw 10 to
    // 20.
    reward.coins = random.Range(data->CoinMin, data->CoinMax + 1);
    // With KnifeChanceOutOf at 0 or below no second number is drawn and KnifeReward is taken as it
    // stands; with 4 and KnifeChanceOn 1, one draw in four takes it.
    const bool knife =
        data->KnifeChanceOutOf <= 0 || random.Range(0, data->KnifeChanceOutOf) == data->KnifeChanceOn;
    if (knife) reward.knife = data->KnifeReward;
    return reward;
}

void ChestRewardConfig::AddReward(std::vector<RewardItem>& list, const Draw& reward) {
    const auto coinEntry = std::find_if(list.begin(), list.end(), [](const RewardItem& item) {
        return item.REWARD_TYPE == REWARD_TYPE::COIN;
    });
    if (coinEntry != list.end()) {
        coinEntry->number += reward.coins;
    } else {
        RewardItem coins;
        coins.Init(REWARD_TYPE::COIN, reward.coins);
        list.push_back(coins);
    }
    // Pieces are not merged: two of the same knife make two entries of 1.
    if (reward.knife != REWARD_TYPE::NONE) {
        RewardItem knife;
        knife.Init(reward.knife, 1);
        list.push_back(knife);
    }
}
