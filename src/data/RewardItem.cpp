/*
 * Checks a stored reward and converts it to and from JSON. The first bad kind, id or amount drops
 * the record, while an amount that is merely too large is cut down and kept.
 */
#include "data/RewardItem.h"

#include <spdlog/fmt/fmt.h>

#include "data/JsonFields.h"
#include "data/StoredFaults.h"

bool CheckStored(RewardItem& item, const std::size_t index, StoredFaults& faults) {
    const auto type = static_cast<std::int32_t>(item.REWARD_TYPE);
    if (type < static_cast<std::int32_t>(REWARD_TYPE::WEAPON_TYPE1) ||
        type > static_cast<std::int32_t>(REWARD_TYPE::COIN)) {
        faults.Dropped(index, fmt::format("REWARD_TYPE {} pays nothing", type));
        return false;
    }
    if (item.Id < 0) {
        faults.Dropped(index, fmt::format("Id {} names no knife", item.Id));
        return false;
    }
    if (item.number < 1) {
        faults.Dropped(index, fmt::format("number {} pays nothing", item.number));
        return false;
    }
    // Amounts below 1 have already been dropped, so only the upper limit can act here:
    // 2,000,000,000 becomes 1,000,000,000, and the record still counts as valid.
    faults.Clamp(index, "number", item.number, 1, StoredFaults::kMaxCount);
    return true;
}

void to_json(nlohmann::ordered_json& json, const RewardItem& item) {
    json = {{"REWARD_TYPE", item.REWARD_TYPE}, {"Id", item.Id}, {"number", item.number}};
}

void from_json(const nlohmann::ordered_json& json, RewardItem& item) {
    json_fields::Read(json, "REWARD_TYPE", item.REWARD_TYPE);
    json_fields::Read(json, "Id", item.Id);
    json_fields::Read(json, "number", item.number);
}
