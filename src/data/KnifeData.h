#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameEnums.h"
#include "data/KnifeLevelData.h"

// One knife kind of the catalogue. Its id is also the name of its pooled object.
struct KnifeData {
    // The default knife, owned from the start, and the tutorial's knife.
    static constexpr std::int32_t kDefaultKnifeId = 3002;

    std::int32_t Id = 0;
    std::string Name;
    std::int32_t RatioChanceToEarn = 0;
    ::KNIFE_RARITY KNIFE_RARITY = ::KNIFE_RARITY::COMMON;
    bool hasSkill = false;
    std::string SkillDescription = "X2 Damage to boss";
    // One record per level, LevelId 1, 2, ...; their number is the knife's maximum level.
    std::vector<KnifeLevelData> ListKnifeLevelData;

    // The first level record with that LevelId, or none.
    const KnifeLevelData* GetKnifeLevelDataByLevel(int value) const;

    int MaxLevel() const { return static_cast<int>(ListKnifeLevelData.size()); }
    // Pieces spent to leave `level`: PieceNumberToUpgrade of level max(level, 1), so unlocking (0 -> 1)
    // and the first level-up (1 -> 2) cost the same. -1 when that level record is missing.
    int GetPriceToLeaveLevel(int level) const;

    bool operator==(const KnifeData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const KnifeData& data);
void from_json(const nlohmann::ordered_json& json, KnifeData& data);
