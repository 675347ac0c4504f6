/*
 * Pairs a rarity with its background sprite, and declares the JSON conversions through which lists
 * of such pairs can be read and written.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/GameEnums.h"
#include "engine/resources/AssetRefs.h"

// The tile background of one rarity.
struct RaritySpriteData {
    ::KNIFE_RARITY KNIFE_RARITY = ::KNIFE_RARITY::COMMON;
    engine::SpriteRef RarityBGSprite;

    bool operator==(const RaritySpriteData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const RaritySpriteData& data);
void from_json(const nlohmann::ordered_json& json, RaritySpriteData& data);
