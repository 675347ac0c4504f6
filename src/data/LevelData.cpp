/*
 * Copies a level record and maps it to and from JSON, the reward included in the JSON but not in
 * the copy.
 */
#include "data/LevelData.h"

#include "data/JsonFields.h"

// Starts from a default record and assigns field by field, so RewardItem keeps its default. A
// field added to LevelData must also be added here and in both JSON functions, or it silently
// falls back to its default.
LevelData LevelData::NewData(const LevelData& tempData) {
    LevelData data;
    data.LevelId = tempData.LevelId;
    data.MonsterId = tempData.MonsterId;
    data.SpinType = tempData.SpinType;
    data.SpinSpeedIncrease = tempData.SpinSpeedIncrease;
    data.RatioBonusHp = tempData.RatioBonusHp;
    data.KnifeNumber = tempData.KnifeNumber;
    return data;
}

void to_json(nlohmann::ordered_json& json, const LevelData& data) {
    json = {{"LevelId", data.LevelId},           {"MonsterId", data.MonsterId},
            {"SpinType", data.SpinType},         {"SpinSpeedIncrease", data.SpinSpeedIncrease},
            {"RatioBonusHp", data.RatioBonusHp}, {"KnifeNumber", data.KnifeNumber},
            {"RewardItem", data.RewardItem}};
}

void from_json(const nlohmann::ordered_json& json, LevelData& data) {
    json_fields::Read(json, "LevelId", data.LevelId);
    json_fields::Read(json, "MonsterId", data.MonsterId);
    json_fields::Read(json, "SpinType", data.SpinType);
    json_fields::Read(json, "SpinSpeedIncrease", data.SpinSpeedIncrease);
    json_fields::Read(json, "RatioBonusHp", data.RatioBonusHp);
    json_fields::Read(json, "KnifeNumber", data.KnifeNumber);
    json_fields::Read(json, "RewardItem", data.RewardItem);
}
