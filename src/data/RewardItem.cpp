#include "data/RewardItem.h"

#include "data/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const RewardItem& item) {
    json = {{"REWARD_TYPE", item.REWARD_TYPE}, {"Id", item.Id}, {"number", item.number}};
}

void from_json(const nlohmann::ordered_json& json, RewardItem& item) {
    json_fields::Read(json, "REWARD_TYPE", item.REWARD_TYPE);
    json_fields::Read(json, "Id", item.Id);
    json_fields::Read(json, "number", item.number);
}
