#pragma once

#include <cstddef>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

struct KnifeData;
class StoredFaults;

// The player's state for one knife: 0 = locked, 1 or more = owned at that level; pieces collected and
// not yet spent.
struct UserKnifeData {
    std::int32_t KnifeId = 0;
    std::int32_t KnifeLevel = 0;
    std::int32_t piece = 0;

    // The price rule every spender of pieces applies: a step (unlock or level-up) costs the price of
    // leaving the current level and is allowed while the knife is below its maximum level and holds at
    // least that many pieces.
    bool CanLevelUp(const KnifeData& knife) const;
    // Takes one step when allowed: level + 1, pieces - price. False (nothing changed) otherwise.
    bool LevelUp(const KnifeData& knife);

    bool operator==(const UserKnifeData&) const = default;
};

// A stored record's own ranges: level and pieces not negative, pieces at most StoredFaults::kMaxCount.
// The catalogue's checks (known knife, one record each, level within its records) are
// UserKnifeConfig::CheckStoredList's.
bool CheckStored(UserKnifeData& data, std::size_t index, StoredFaults& faults);

void to_json(nlohmann::ordered_json& json, const UserKnifeData& data);
void from_json(const nlohmann::ordered_json& json, UserKnifeData& data);
