/*
 * Checks one stored prize record on its own and maps it to and from JSON.
 */
#include "data/LevelPrizeData.h"

#include <spdlog/fmt/fmt.h>

#include "data/JsonFields.h"
#include "data/StoredFaults.h"

// A dropped record is reported with its index, and false tells the caller to leave it out; the
// data is only changed when the record is kept.
bool CheckStored(LevelPrizeData& data, const std::size_t index, StoredFaults& faults) {
    if (data.LevelUnlock < 1) {
        faults.Dropped(index, fmt::format("LevelUnlock {} is below 1", data.LevelUnlock));
        return false;
    }
    if (data.NumberPrize < 1) {
        faults.Dropped(index, fmt::format("NumberPrize {} pays nothing", data.NumberPrize));
        return false;
    }
    // Amounts below 1 have already returned, so only the upper limit can still change the value
    // here.
    faults.Clamp(index, "NumberPrize", data.NumberPrize, 1, StoredFaults::kMaxCount);
    return true;
}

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
