/*
 * Draws a random knife for a reward kind in two stages. KnifeByType picks a number from a range
 * set by the kind, RarityByLuckyNumber maps it to a rarity through the cumulative thresholds,
 * RarityWithKnives replaces a rarity that has no knives, and PickOfRarity chooses one knife of the
 * result. The thresholds must be current, so KnifeConfig::UpdateTotalKnives has to run before a
 * draw.
 */
#include "data/KnifeDraw.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "data/KnifeConfig.h"
#include "engine/core/Random.h"

namespace {

constexpr int kFirstRarity = static_cast<int>(KNIFE_RARITY::COMMON);
constexpr int kLastRarity = static_cast<int>(KNIFE_RARITY::LEGENDARY);

int CountOfRarity(const KnifeConfig& knifeConfig, const KNIFE_RARITY rarity) {
    int count = 0;
    for (const KnifeData& knife : knifeConfig.ListKnifeData) count += knife.KNIFE_RARITY == rarity ? 1 : 0;
    return count;
}

// The drawn rarity when it has knives, else the nearest one that has (the lower one first on a tie).
// Nothing when the catalogue has no knife of any rarity.
std::optional<KNIFE_RARITY> RarityWithKnives(const KnifeConfig& knifeConfig, const KNIFE_RARITY drawn) {
    const int center = static_cast<int>(drawn);
    // The search widens one step at a time: from center 3 the candidates are 3, then 2 and 4, then
    // 1 and 5, with those outside the rarity range skipped. The largest distance spans the whole
    // range, so a draw at one end can still reach the other.
    for (int distance = 0; distance <= kLastRarity - kFirstRarity; ++distance) {
        for (const int candidate : {center - distance, center + distance}) {
            if (candidate < kFirstRarity || candidate > kLastRarity) continue;
            const auto rarity = static_cast<KNIFE_RARITY>(candidate);
            if (CountOfRarity(knifeConfig, rarity) > 0) {
                if (distance > 0) {
                    spdlog::warn("The knife draw found no knife of rarity {}; rarity {} is used", center,
                                 candidate);
                }
                return rarity;
            }
        }
    }
    return std::nullopt;
}

// Ignores RatioChanceToEarn, as the weights count only towards the rarity. The rarity must have at
// least one knife, which RarityWithKnives has already established.
const KnifeData* PickOfRarity(const KnifeConfig& knifeConfig, const KNIFE_RARITY rarity,
                              engine::Random& random) {
    int pick = random.Range(0, CountOfRarity(knifeConfig, rarity));
    for (const KnifeData& knife : knifeConfig.ListKnifeData) {
        if (knife.KNIFE_RARITY != rarity) continue;
        // Counts down over matching knives only: a pick of 2 passes two of them and returns the
        // third.
        if (pick-- == 0) return &knife;
    }
    return nullptr;
}

}  // namespace

// Each band leaves out its lower threshold and includes its upper one. With thresholds 50, 80, 95,
// 100 and 0, the number 50 is COMMON, 51 and 80 are UNCOMMON, and 96 is EPIC. A number that fits
// no band, such as 101 here, falls through to COMMON.
KNIFE_RARITY KnifeDraw::RarityByLuckyNumber(const int number, const KnifeConfig& knifeConfig) {
    if (number > knifeConfig.NumberCommon && number <= knifeConfig.NumberUncommon)
        return KNIFE_RARITY::UNCOMMON;
    if (number > knifeConfig.NumberUncommon && number <= knifeConfig.NumberRare) return KNIFE_RARITY::RARE;
    if (number > knifeConfig.NumberRare && number <= knifeConfig.NumberEpic) return KNIFE_RARITY::EPIC;
    if (number > knifeConfig.NumberEpic && number <= knifeConfig.NumberLegendary)
        return KNIFE_RARITY::LEGENDARY;
    return KNIFE_RARITY::COMMON;
}

const KnifeData* KnifeDraw::KnifeByType(const int type, const KnifeConfig& knifeConfig,
                                        engine::Random& random) {
    int low = 1;
    int high = 0;
    switch (static_cast<REWARD_TYPE>(type)) {
        case REWARD_TYPE::WEAPON_TYPE3:
            high = knifeConfig.TotalKnife;
            break;
        case REWARD_TYPE::WEAPON_TYPE2:
            low = knifeConfig.NumberUncommon;
            high = knifeConfig.TotalKnife;
            break;
        // With thresholds 50, 80, 95 and 100 the range ends at 95, which keeps the number below
        // the EPIC band.
        case REWARD_TYPE::WEAPON_TYPE1:
            high = knifeConfig.NumberRare;
            break;
        // Any other reward kind ends here without a log line and before a random number is used,
        // so the caller has to handle a null result.
        default:
            return nullptr;
    }
    // An empty range (no weight above its start) draws its start: the rarity there, or the nearest one.
    if (high <= low) spdlog::warn("The knife draw of kind {} has the empty range {} to {}", type, low, high);
    const int number = random.Range(low, high);
    const auto rarity = RarityWithKnives(knifeConfig, RarityByLuckyNumber(number, knifeConfig));
    if (!rarity) {
        spdlog::error("The knife draw found an empty catalogue");
        return nullptr;
    }
    return PickOfRarity(knifeConfig, *rarity, random);
}
