/*
 * Converts a chest record to and from JSON; nlohmann::json finds both functions by argument type,
 * so their names and signatures must stay.
 */
#include "data/ChestRewardData.h"

#include "data/JsonFields.h"

void to_json(nlohmann::ordered_json& json, const ChestRewardData& data) {
    json = {{"MonsterId", data.MonsterId},
            {"CoinMin", data.CoinMin},
            {"CoinMax", data.CoinMax},
            {"KnifeReward", data.KnifeReward},
            {"KnifeChanceOutOf", data.KnifeChanceOutOf},
            {"KnifeChanceOn", data.KnifeChanceOn}};
}

void from_json(const nlohmann::ordered_json& json, ChestRewardData& data) {
    // The names here must match those written by to_json, or a record would not survive a write
    // and a read.
    json_fields::Read(json, "MonsterId", data.MonsterId);
    json_fields::Read(json, "CoinMin", data.CoinMin);
    json_fields::Read(json, "CoinMax", data.CoinMax);
    json_fields::Read(json, "KnifeReward", data.KnifeReward);
    json_fields::Read(json, "KnifeChanceOutOf", data.KnifeChanceOutOf);
    json_fields::Read(json, "KnifeChanceOn", data.KnifeChanceOn);
}
