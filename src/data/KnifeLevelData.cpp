/*
 * Maps a knife level to and from JSON under the same three keys, so a written record reads back
 * into the same fields; the ordered JSON type keeps the keys as listed.
 */
#include "data/KnifeLevelData.h"

#include "data/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const KnifeLevelData& data) {
    json = {{"LevelId", data.LevelId},
            {"Damage", data.Damage},
            {"PieceNumberToUpgrade", data.PieceNumberToUpgrade}};
}

void from_json(const nlohmann::ordered_json& json, KnifeLevelData& data) {
    json_fields::Read(json, "LevelId", data.LevelId);
    json_fields::Read(json, "Damage", data.Damage);
    json_fields::Read(json, "PieceNumberToUpgrade", data.PieceNumberToUpgrade);
}
