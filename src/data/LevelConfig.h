#pragma once

#include <vector>

#include "core/GameEnums.h"
#include "data/LevelTableConfig.h"

class MonsterConfig;

// The normal level sequence: levels 1 to N authored, every level beyond generated in the rhythm of
// three normal monsters, a boss and a bonus chest monster.
class LevelConfig : public LevelTableConfig {
public:
    LevelConfig();

    // A new record for a level beyond the authored list: N+1 to N+3 a normal monster, N+4 a boss, N+5 a
    // chest monster, and so on; 10 knives, no speed-up, no reward, a drawn spin. Monsters come from the
    // normal sequence's roster only (not 1041-1049, not the challenge modes' monsters, ids 5001 and up).
    // The monster table and the two lists of ids already used by generated levels (the level
    // controller's ListNormalMonsterId and ListBossId) are passed in; the drawn id is appended to its
    // list. When every eligible monster of the kind has been used, the list is cleared and a new cycle
    // starts, never with the monster just used.
    LevelData RandomLevelData(int CurrentLevel, const MonsterConfig& monsterConfig,
                              std::vector<int>& ListNormalMonsterId, std::vector<int>& ListBossId) const;

    // The bonus hit-point percent of a level: +10 at every generated boss level, based on the last
    // authored record's ratio (0, with a warning, for an empty table).
    int GetBonusHpRatioByLevel(int Level) const;

    // The spin type of a draw x from 1 to 100: 20 % 4001, 30 % 4002, 25 % 4003, 15 % 4004, 10 % 4005.
    static int SpinTypeByDraw(int x);
};
