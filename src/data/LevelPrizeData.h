#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

// One level-unlock prize: coins (IdPrize 9999) or pieces of the knife IdPrize, claimable from level
// LevelUnlock of the normal sequence. Equal by value; a missing record (an empty optional or null
// pointer) equals only a missing one.
struct LevelPrizeData {
    static constexpr std::int32_t kCoinPrizeId = 9999;

    std::int32_t LevelUnlock = 0;
    std::int32_t IdPrize = 0;
    std::int32_t NumberPrize = 0;
    bool IsReceived = false;

    bool IsCoinPrize() const { return IdPrize == kCoinPrizeId; }

    bool operator==(const LevelPrizeData&) const = default;
};

// Equality of two possibly missing records.
inline bool Equals(const LevelPrizeData* a, const LevelPrizeData* b) {
    return a == b || (a && b && *a == *b);
}

template <>
struct std::hash<LevelPrizeData> {
    std::size_t operator()(const LevelPrizeData& data) const noexcept {
        std::size_t seed = 0;
        const auto mix = [&seed](const std::size_t value) {
            seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        };
        mix(std::hash<std::int32_t>{}(data.LevelUnlock));
        mix(std::hash<std::int32_t>{}(data.IdPrize));
        mix(std::hash<std::int32_t>{}(data.NumberPrize));
        mix(std::hash<bool>{}(data.IsReceived));
        return seed;
    }
};

class StoredFaults;

// A stored prize's own ranges: a level of 1 or more and a positive amount (at most
// StoredFaults::kMaxCount); false drops it. The catalogue's checks are ConfigController's.
bool CheckStored(LevelPrizeData& data, std::size_t index, StoredFaults& faults);

void to_json(nlohmann::ordered_json& json, const LevelPrizeData& data);
void from_json(const nlohmann::ordered_json& json, LevelPrizeData& data);
