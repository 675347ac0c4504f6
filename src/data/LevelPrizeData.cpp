#include "data/LevelPrizeData.h"

#include "data/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const LevelPrizeData& data) {
    json = {{"LevelUnlock", data.LevelUnlock},
            {"IdPrize", data.IdPrize},
            {"NumberPrize", data.NumberPrize},
            {"IsReceived", data.IsReceived}};
}

void from_json(const nlohmann::ordered_json& json, LevelPrizeData& data) {
    json_fields::Read(json, "LevelUnlock", data.LevelUnlock);
    json_fields::Read(json, "IdPrize", data.IdPrize);
    json_fields::Read(json, "NumberPrize", data.NumberPrize);
    json_fields::Read(json, "IsReceived", data.IsReceived);
}
