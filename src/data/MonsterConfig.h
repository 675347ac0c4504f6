#pragma once

#include <string>
#include <vector>

#include "data/MonsterData.h"

// The monster table.
class MonsterConfig {
public:
    std::vector<MonsterData> ListMonsterData;
    std::string DataJsonFile;

    void LoadDataJsonFile();

    // The pick codes draw a monster of a kind uniformly at random, anew on every call: 2222 a BOSS,
    // 1111 a NORMAL monster, 2223 a BONUS monster (LevelData's kAny* codes). When no monster of that
    // kind exists, the fallback monster 1001 is returned with a warning. Any other value: the first
    // record with that Id, or none.
    const MonsterData* GetMonsterDataById(int a) const;

    void UpdateDataConfig();
    bool SaveDataConfig() const;

private:
    const MonsterData* PickOfType(TYPE_MONSTER type) const;
    const MonsterData* FindById(int id) const;
};
