/*
 * Spends pieces to raise a knife's level and moves its record to and from JSON; reading and range
 * checks are separate steps, so a parsed record needs CheckStored as well.
 */
#include "data/UserKnifeData.h"

#include <limits>

#include "data/JsonFields.h"
#include "data/KnifeData.h"
#include "data/StoredFaults.h"

bool UserKnifeData::CanLevelUp(const KnifeData& knife) const {
    // A negative price blocks the step, however many pieces are held.
    const int price = knife.GetPriceToLeaveLevel(KnifeLevel);
    return KnifeLevel < knife.MaxLevel() && price >= 0 && piece >= price;
}

bool UserKnifeData::LevelUp(const KnifeData& knife) {
    if (!CanLevelUp(knife)) return false;
    // The price depends on the current level, so it is taken before the level rises: level 1, 25
    // pieces and a price of 10 give level 2 with 15 pieces.
    piece -= knife.GetPriceToLeaveLevel(KnifeLevel);
    ++KnifeLevel;
    return true;
}

bool CheckStored(UserKnifeData& data, const std::size_t index, StoredFaults& faults) {
    faults.Clamp(index, "KnifeLevel", data.KnifeLevel, 0, std::numeric_limits<std::int32_t>::max());
    faults.Clamp(index, "piece", data.piece, 0, StoredFaults::kMaxCount);
    return true;
}

void to_json(nlohmann::ordered_json& json, const UserKnifeData& data) {
    json = {{"KnifeId", data.KnifeId}, {"KnifeLevel", data.KnifeLevel}, {"piece", data.piece}};
}

void from_json(const nlohmann::ordered_json& json, UserKnifeData& data) {
    json_fields::Read(json, "KnifeId", data.KnifeId);
    json_fields::Read(json, "KnifeLevel", data.KnifeLevel);
    json_fields::Read(json, "piece", data.piece);
}
