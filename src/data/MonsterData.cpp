/*
 * Maps a monster to and from JSON under matching keys; the kind goes through the JSON conversion
 * of its own enum type.
 */
#include "data/MonsterData.h"

#include "data/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const MonsterData& data) {
    json = {{"Id", data.Id}, {"Name", data.Name}, {"TYPE_MONSTER", data.TYPE_MONSTER}, {"HP", data.HP}};
}

void from_json(const nlohmann::ordered_json& json, MonsterData& data) {
    json_fields::Read(json, "Id", data.Id);
    json_fields::Read(json, "Name", data.Name);
    json_fields::Read(json, "TYPE_MONSTER", data.TYPE_MONSTER);
    json_fields::Read(json, "HP", data.HP);
}
