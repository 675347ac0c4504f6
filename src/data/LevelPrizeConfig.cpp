#include "data/LevelPrizeConfig.h"

#include "data/AuthoredTable.h"
#include "data/DataController.h"

namespace {
constexpr std::string_view kTableName = "LevelPrizeConfig";
}

void LevelPrizeConfig::LoadDataJsonFile() {
    DataJsonFile = authored_table::ReadDataJsonFile(kTableName);
    UpdateDataConfig();
}

const LevelPrizeData* LevelPrizeConfig::GetNextLevelPrizeDataByLevel(const int level) const {
    for (const LevelPrizeData& prize : LevelPrizeList)
        if (prize.LevelUnlock > level) return &prize;
    return nullptr;
}

void LevelPrizeConfig::OnResetAndConvertData() {
    for (LevelPrizeData& prize : LevelPrizeList) {
        if (!prize.IsReceived) {
            SaveDataConfig();
            return;
        }
        prize.IdPrize = LevelPrizeData::kCoinPrizeId;
        prize.NumberPrize = kResetCoinPrize;
        prize.IsReceived = false;
    }
    // Every prize had been received: save the converted list too, or a restart would bring the old
    // prizes back from the file.
    SaveDataConfig();
}

void LevelPrizeConfig::UpdateDataConfig() {
    authored_table::ParseInto(kTableName, DataJsonFile, LevelPrizeList);
}

bool LevelPrizeConfig::SaveDataConfig() const {
    return DataController::WriteList(DataController::LevelPrizeConfigPath, LevelPrizeList);
}
