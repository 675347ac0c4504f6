#pragma once

#include <vector>

#include "data/GameEnums.h"
#include "data/RewardItem.h"
#include "engine/scene/Component.h"

namespace engine {
class Random;
}
class KnifeConfig;
struct KnifeData;

// The level controller: runs one level at a time. So far it holds the lists the data layer works with
// and the knife draw; the level flow joins it with the gameplay.
class GameController : public engine::Component {
public:
    // Rewards earned in challenge modes and from chests, waiting to be claimed; saved to
    // "RewardChallengeModePath" by ConfigController::SaveDataReward, which the controller points at
    // this list (ConfigController::SetListRewardItemSource) at its wake-up.
    std::vector<RewardItem> ListRewardItem;
    // Monster ids already used by generated levels, passed to LevelConfig::RandomLevelData. They start
    // empty and are never saved.
    std::vector<int> ListNormalMonsterId;
    std::vector<int> ListBossId;

    // The rarity of a lucky number by the catalogue's cumulative thresholds C, U, R, E, L: C < n <= U
    // UNCOMMON, U < n <= R RARE, R < n <= E EPIC, E < n <= L LEGENDARY, any other n COMMON.
    static KNIFE_RARITY GetRarityByLuckyNumber(int number);
    // A knife for a reward of kind `type`: n is drawn (upper end excluded) from 1 to TotalKnife for
    // WEAPON_TYPE3, from NumberUncommon to TotalKnife for WEAPON_TYPE2, from 1 to NumberRare for
    // WEAPON_TYPE1; a knife of n's rarity is then picked uniformly. None for any other kind. When the
    // drawn rarity has no knife, the nearest rarity that has one is used (lower first).
    static const KnifeData* GetKnifeByType(int type);

    // The same rules on a given catalogue and random source; the forms above use the running game's
    // catalogue (its ConfigController) and the engine's seeded random source.
    static KNIFE_RARITY GetRarityByLuckyNumber(int number, const KnifeConfig& knifeConfig);
    static const KnifeData* GetKnifeByType(int type, const KnifeConfig& knifeConfig, engine::Random& random);
};
