#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/GameEnums.h"

// One monster: its id (also the name of its pooled object and the base of its sprite names), display
// name, kind and base hit points before a level's bonus ratio.
struct MonsterData {
    // The monster used when a level names none that exists.
    static constexpr std::int32_t kFallbackId = 1001;
    // Normal monsters kept for the authored levels; generated levels never use them.
    static constexpr std::int32_t kFirstAuthoredOnlyId = 1041;
    static constexpr std::int32_t kLastAuthoredOnlyId = 1049;
    // The themed monsters and chests of the challenge modes, which the normal sequence never draws.
    static constexpr std::int32_t kFirstChallengeModeId = 5001;
    static constexpr std::int32_t kLastChallengeModeId = 5999;

    std::int32_t Id = 0;
    std::string Name;
    ::TYPE_MONSTER TYPE_MONSTER = ::TYPE_MONSTER::NORMAL;
    std::int32_t HP = 0;

    // A new record with all four fields of `tempData`: the monster changes its copy, never the table.
    static MonsterData NewData(const MonsterData& tempData) { return tempData; }

    bool IsAuthoredOnly() const { return Id >= kFirstAuthoredOnlyId && Id <= kLastAuthoredOnlyId; }
    bool IsChallengeModeMonster() const { return Id >= kFirstChallengeModeId && Id <= kLastChallengeModeId; }

    bool operator==(const MonsterData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const MonsterData& data);
void from_json(const nlohmann::ordered_json& json, MonsterData& data);
