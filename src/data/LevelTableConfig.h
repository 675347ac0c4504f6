#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/LevelData.h"

// A table of level records: the normal sequence and the family of challenge-mode and tutorial tables.
// The list is loaded from the authored text `DataJsonFile`; `SaveDataConfig` writes it to the table's
// data file (an authoring save that the game's own flow only makes in RemoveAllData).
class LevelTableConfig {
public:
    std::vector<LevelData> ListLevelData;
    std::string DataJsonFile;

    // Reads the authored text of the table and loads the list from it.
    void LoadDataJsonFile();

    // The first record with that `LevelId`, or none.
    const LevelData* GetLevelDataById(int value) const;
    // Reloads the list from `DataJsonFile`; without it nothing happens.
    void UpdateDataConfig();
    // Writes the whole list over the table's data file; false (logged) when the write failed.
    bool SaveDataConfig() const;

    std::string_view TableName() const { return m_TableName; }
    std::string_view SaveFileName() const { return m_SaveFileName; }

protected:
    LevelTableConfig(std::string_view tableName, std::string_view saveFileName)
        : m_TableName(tableName), m_SaveFileName(saveFileName) {}

private:
    std::string_view m_TableName;
    std::string_view m_SaveFileName;
};
