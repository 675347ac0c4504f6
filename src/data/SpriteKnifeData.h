#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/AssetRefs.h"

// How a knife is pictured in lists and tiles: its sprite, shown rotated and scaled.
struct SpriteKnifeData {
    std::int32_t IdKnife = 0;
    engine::SpriteRef KnifeSprite;
    float EulerAngleZ = -29.0f;
    float ScaleValue = 0.5f;

    bool operator==(const SpriteKnifeData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const SpriteKnifeData& data);
void from_json(const nlohmann::ordered_json& json, SpriteKnifeData& data);
