#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ChestRewardData.h"
#include "data/RewardItem.h"

namespace engine {
class Random;
}

// The chest monsters' rewards (authored, read-only).
class ChestRewardConfig {
public:
    // The coins and knife piece of one beaten chest monster.
    struct Draw {
        std::int32_t coins = 0;
        ::REWARD_TYPE knife = ::REWARD_TYPE::NONE;
        // False for a monster the table does not name: it pays nothing.
        bool known = false;
    };

    std::vector<ChestRewardData> ListChestRewardData;

    void LoadDataJsonFile();
    const ChestRewardData* GetChestRewardDataById(int monsterId) const;

    // Coins first, then the knife chance, from `random`.
    Draw DrawReward(int monsterId, engine::Random& random) const;
    // Adds a drawn reward to a pending list: coins into its first COIN entry (or a new one), a knife
    // piece as a new entry.
    static void AddReward(std::vector<RewardItem>& list, const Draw& reward);
};
