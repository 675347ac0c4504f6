#pragma once

#include <cstdint>

// The game's shared enumerations. Their numbers are part of the saved files and authored tables, so
// they never change.

// What a reward pays: pieces of a drawn knife (WEAPON_TYPE1 to WEAPON_TYPE3, see the knife draw), pieces
// of a named knife (WEAPON_TYPE4 has no draw rule), or coins.
enum class REWARD_TYPE : std::int32_t {
    NONE = 0,
    WEAPON_TYPE1 = 1,
    WEAPON_TYPE2 = 2,
    WEAPON_TYPE3 = 3,
    WEAPON_TYPE4 = 4,
    COIN = 5,
};

enum class TYPE_MONSTER : std::int32_t {
    NORMAL = 1,
    BOSS = 2,
    BONUS = 3,
};

// The number is also the rarity's weight in the recommended-knife score.
enum class KNIFE_RARITY : std::int32_t {
    COMMON = 1,
    UNCOMMON = 2,
    RARE = 3,
    EPIC = 4,
    LEGENDARY = 5,
};

// The challenge modes are BONUS, GHOST, ORC, SOLAR_SYSTEM and SLIME.
enum class GAME_MODE : std::int32_t {
    NORMAL_MODE = 1,
    BONUS_MODE = 2,
    TUTORIAL_MODE = 3,
    GHOST_MODE = 4,
    ORC_MODE = 5,
    SOLAR_SYSTEM_MODE = 6,
    SLIME_MODE = 7,
};

// START: taps throw knives. INREVIEW: a monster or weapon is being introduced and taps are ignored.
// END: the level is decided. REVIVE and PAUSE are only stored.
enum class GAME_STATE : std::int32_t {
    DEFAULT = 0,
    START = 1,
    RUNNING = 2,
    END = 3,
    REVIVE = 4,
    PAUSE = 5,
    INREVIEW = 6,
};

// How a level ended, as the result popups are told.
enum class END_STATE : std::int32_t {
    WIN = 0,
    LOSE = 1,
    PRELOSE = 2,
    WIN_BONUS = 3,
    WIN_BOSS = 4,
    END_CHALLENGE_MODE = 6,
};

constexpr bool IsChallengeMode(const GAME_MODE mode) {
    return mode == GAME_MODE::BONUS_MODE || mode == GAME_MODE::GHOST_MODE || mode == GAME_MODE::ORC_MODE ||
           mode == GAME_MODE::SOLAR_SYSTEM_MODE || mode == GAME_MODE::SLIME_MODE;
}
