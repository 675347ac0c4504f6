/*
 * Holds the monster table and resolves a level's monster number, either as a pick code drawn at
 * random or as a plain id. Both paths return pointers into ListMonsterData, valid only while that
 * list is unchanged.
 */
#include "data/MonsterConfig.h"

#include <spdlog/spdlog.h>

#include "data/AuthoredTable.h"
#include "data/DataController.h"
#include "data/LevelData.h"
#include "data/TableRandom.h"

namespace {
constexpr std::string_view kTableName = "MonsterConfig";
}

void MonsterConfig::LoadDataJsonFile() {
    DataJsonFile = authored_table::ReadDataJsonFile(kTableName);
    UpdateDataConfig();
}

const MonsterData* MonsterConfig::GetMonsterDataById(const int a) const {
    switch (a) {
        case LevelData::kAnyBoss:
            return PickOfType(TYPE_MONSTER::BOSS);
        case LevelData::kAnyNormalMonster:
            return PickOfType(TYPE_MONSTER::NORMAL);
        case LevelData::kAnyBonusMonster:
            return PickOfType(TYPE_MONSTER::BONUS);
        default:
            return FindById(a);
    }
}

// Takes two passes, one to count the kind and one to walk to the drawn position, so each match is
// equally likely without building a list of candidates.
const MonsterData* MonsterConfig::PickOfType(const TYPE_MONSTER type) const {
    int count = 0;
    for (const MonsterData& data : ListMonsterData) count += data.TYPE_MONSTER == type ? 1 : 0;
    if (count == 0) {
        spdlog::warn("MonsterConfig has no monster of type {}; the fallback monster {} is used",
                     static_cast<int>(type), MonsterData::kFallbackId);
        // This is still null when the table lacks the fallback monster as well, so callers must
        // check the result.
        return FindById(MonsterData::kFallbackId);
    }
    // The upper end is excluded, so pick stays below count: with 3 matches it is 0, 1 or 2, and 2
    // skips two matches and returns the third.
    int pick = TableRandom().Range(0, count);
    for (const MonsterData& data : ListMonsterData) {
        if (data.TYPE_MONSTER != type) continue;
        if (pick-- == 0) return &data;
    }
    return nullptr;
}

const MonsterData* MonsterConfig::FindById(const int id) const {
    for (const MonsterData& data : ListMonsterData)
        if (data.Id == id) return &data;
    return nullptr;
}

void MonsterConfig::UpdateDataConfig() {
    authored_table::ParseInto(kTableName, DataJsonFile, ListMonsterData);
}

bool MonsterConfig::SaveDataConfig() const {
    return DataController::WriteList(DataController::MonsterConfigPath, ListMonsterData);
}
