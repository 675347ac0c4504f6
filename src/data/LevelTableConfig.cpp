/*
 * Loads, searches and saves a list of level records, with the table and file names given by the
 * derived class.
 */
#include "data/LevelTableConfig.h"

#include "data/AuthoredTable.h"
#include "data/DataController.h"

void LevelTableConfig::LoadDataJsonFile() {
    DataJsonFile = authored_table::ReadDataJsonFile(m_TableName);
    UpdateDataConfig();
}

// The pointer goes into ListLevelData, so reloading or changing that list can leave it dangling.
const LevelData* LevelTableConfig::GetLevelDataById(const int value) const {
    for (const LevelData& data : ListLevelData)
        if (data.LevelId == value) return &data;
    return nullptr;
}

void LevelTableConfig::UpdateDataConfig() {
    authored_table::ParseInto(m_TableName, DataJsonFile, ListLevelData);
}

bool LevelTableConfig::SaveDataConfig() const {
    return DataController::WriteList(m_SaveFileName, ListLevelData);
}
