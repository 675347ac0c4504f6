#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "data/RewardItem.h"

// One level's record, shared by the normal sequence, the challenge modes and the tutorial.
struct LevelData {
    // `MonsterId` pick codes, resolved by MonsterConfig::GetMonsterDataById each time.
    static constexpr std::int32_t kAnyNormalMonster = 1111;
    static constexpr std::int32_t kAnyBoss = 2222;
    static constexpr std::int32_t kAnyBonusMonster = 2223;
    // `SpinType` meaning one of 4001-4005 drawn when the monster is loaded.
    static constexpr std::int32_t kRandomSpinType = 9998;

    std::int32_t LevelId = 0;
    std::int32_t MonsterId = 0;
    std::int32_t SpinType = 0;
    std::int32_t SpinSpeedIncrease = 0;
    std::int32_t RatioBonusHp = 0;
    std::int32_t KnifeNumber = 10;
    ::RewardItem RewardItem;

    // A new record with the six numbers of `tempData` (its reward is left empty).
    static LevelData NewData(const LevelData& tempData);

    bool operator==(const LevelData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LevelData& data);
void from_json(const nlohmann::ordered_json& json, LevelData& data);
