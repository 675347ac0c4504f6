#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "core/GameEnums.h"

// One reward: what is paid, the knife it names (0 until a knife reward is drawn) and how many coins
// or pieces. A level record carries one; the level controller keeps the pending list.
struct RewardItem {
    ::REWARD_TYPE REWARD_TYPE = ::REWARD_TYPE::NONE;
    std::int32_t Id = 0;
    std::int32_t number = 0;

    void Init(::REWARD_TYPE type, std::int32_t count) {
        REWARD_TYPE = type;
        number = count;
    }

    bool operator==(const RewardItem&) const = default;
};

void to_json(nlohmann::ordered_json& json, const RewardItem& item);
void from_json(const nlohmann::ordered_json& json, RewardItem& item);
