/*
 * Converts a rarity's tile background to and from JSON, with the sprite held as its bare name
 * under the same key both ways.
 */
#include "data/RaritySpriteData.h"

#include "data/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const RaritySpriteData& data) {
    json = {{"KNIFE_RARITY", data.KNIFE_RARITY}, {"RarityBGSprite", data.RarityBGSprite.name}};
}

void from_json(const nlohmann::ordered_json& json, RaritySpriteData& data) {
    json_fields::Read(json, "KNIFE_RARITY", data.KNIFE_RARITY);
    json_fields::Read(json, "RarityBGSprite", data.RarityBGSprite.name);
}
