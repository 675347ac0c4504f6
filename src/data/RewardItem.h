#pragma once

#include <cstddef>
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

class StoredFaults;

// A stored reward's own ranges: a kind that pays (WEAPON_TYPE1 to WEAPON_TYPE4 or COIN), a knife id not
// negative and a positive amount (at most StoredFaults::kMaxCount); false drops it.
bool CheckStored(RewardItem& item, std::size_t index, StoredFaults& faults);

void to_json(nlohmann::ordered_json& json, const RewardItem& item);
void from_json(const nlohmann::ordered_json& json, RewardItem& item);
