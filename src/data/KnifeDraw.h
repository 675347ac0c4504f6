#pragma once

#include "core/GameEnums.h"

namespace engine {
class Random;
}
class KnifeConfig;
struct KnifeData;

// The knife draw of rewards and chests, on a given catalogue and random source.
class KnifeDraw {
public:
    // The rarity of a lucky number by the catalogue's cumulative thresholds C, U, R, E, L: C < n <= U
    // UNCOMMON, U < n <= R RARE, R < n <= E EPIC, E < n <= L LEGENDARY, any other n COMMON.
    static KNIFE_RARITY RarityByLuckyNumber(int number, const KnifeConfig& knifeConfig);
    // A knife for a reward of kind `type`: n is drawn (upper end excluded) from 1 to TotalKnife for
    // WEAPON_TYPE3, from NumberUncommon to TotalKnife for WEAPON_TYPE2, from 1 to NumberRare for
    // WEAPON_TYPE1; a knife of n's rarity is then picked uniformly. None for any other kind. When the
    // drawn rarity has no knife, the nearest rarity that has one is used (lower first).
    static const KnifeData* KnifeByType(int type, const KnifeConfig& knifeConfig, engine::Random& random);
};
