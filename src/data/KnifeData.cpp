/*
 * Finds a knife's level records and prices, and converts a knife to and from JSON. The keys
 * written by to_json are the ones from_json reads, so a member added or renamed has to change in
 * both.
 */
#include "data/KnifeData.h"

#include <algorithm>

#include "data/JsonFields.h"

// Matches on LevelId, not on position, and returns a pointer into the list that lasts only while
// the list is unchanged.
const KnifeLevelData* KnifeData::GetKnifeLevelDataByLevel(const int value) const {
    for (const KnifeLevelData& level : ListKnifeLevelData)
        if (level.LevelId == value) return &level;
    return nullptr;
}

// The last level's record still answers with its own number, so -1 does not signal that the knife
// is at its maximum level.
int KnifeData::GetPriceToLeaveLevel(const int level) const {
    const KnifeLevelData* record = GetKnifeLevelDataByLevel(std::max(level, 1));
    return record ? record->PieceNumberToUpgrade : -1;
}

void to_json(nlohmann::ordered_json& json, const KnifeData& data) {
    json = {{"Id", data.Id},
            {"Name", data.Name},
            {"RatioChanceToEarn", data.RatioChanceToEarn},
            {"KNIFE_RARITY", data.KNIFE_RARITY},
            {"hasSkill", data.hasSkill},
            {"SkillDescription", data.SkillDescription},
            {"ListKnifeLevelData", data.ListKnifeLevelData}};
}

void from_json(const nlohmann::ordered_json& json, KnifeData& data) {
    json_fields::Read(json, "Id", data.Id);
    json_fields::Read(json, "Name", data.Name);
    json_fields::Read(json, "RatioChanceToEarn", data.RatioChanceToEarn);
    json_fields::Read(json, "KNIFE_RARITY", data.KNIFE_RARITY);
    json_fields::Read(json, "hasSkill", data.hasSkill);
    json_fields::Read(json, "SkillDescription", data.SkillDescription);
    json_fields::Read(json, "ListKnifeLevelData", data.ListKnifeLevelData);
}
