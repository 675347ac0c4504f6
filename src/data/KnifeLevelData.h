#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

// One level of one knife: the damage of a hit at that level and the pieces spent to leave it (the
// record of level 1 also prices the unlock).
struct KnifeLevelData {
    std::int32_t LevelId = 0;
    std::int32_t Damage = 10;
    std::int32_t PieceNumberToUpgrade = 1;

    bool operator==(const KnifeLevelData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const KnifeLevelData& data);
void from_json(const nlohmann::ordered_json& json, KnifeLevelData& data);
