/*
 * Converts a knife's picture record to and from JSON, using the same four keys both ways; the
 * sprite travels as its name alone, so reading sets only the name inside the reference.
 */
#include "data/SpriteKnifeData.h"

#include "data/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const SpriteKnifeData& data) {
    json = {{"IdKnife", data.IdKnife},
            {"KnifeSprite", data.KnifeSprite.name},
            {"EulerAngleZ", data.EulerAngleZ},
            {"ScaleValue", data.ScaleValue}};
}

void from_json(const nlohmann::ordered_json& json, SpriteKnifeData& data) {
    json_fields::Read(json, "IdKnife", data.IdKnife);
    json_fields::Read(json, "KnifeSprite", data.KnifeSprite.name);
    json_fields::Read(json, "EulerAngleZ", data.EulerAngleZ);
    json_fields::Read(json, "ScaleValue", data.ScaleValue);
}
