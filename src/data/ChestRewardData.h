#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "core/GameEnums.h"

// What one chest monster pays when it is beaten: coins drawn from CoinMin to CoinMax (both included)
// and, for a KnifeReward other than NONE, one piece of a drawn knife. With KnifeChanceOutOf above 0 the
// piece comes only when a draw from 0 to KnifeChanceOutOf (excluded) equals KnifeChanceOn.
struct ChestRewardData {
    std::int32_t MonsterId = 0;
    std::int32_t CoinMin = 0;
    std::int32_t CoinMax = 0;
    ::REWARD_TYPE KnifeReward = ::REWARD_TYPE::NONE;
    std::int32_t KnifeChanceOutOf = 0;
    std::int32_t KnifeChanceOn = 0;
};

void to_json(nlohmann::ordered_json& json, const ChestRewardData& data);
void from_json(const nlohmann::ordered_json& json, ChestRewardData& data);
