/*
 * Loads the level prizes from authored text, finds the next one, converts claimed ones on a
 * progress reset and filters a stored list against the knife catalogue. The methods all work on
 * LevelPrizeList, whose ascending order the search relies on and CheckStoredList enforces.
 */
#include "data/LevelPrizeConfig.h"

#include "data/AuthoredTable.h"
#include "data/DataController.h"
#include "data/KnifeConfig.h"
#include "data/StoredFaults.h"

namespace {
constexpr std::string_view kTableName = "LevelPrizeConfig";
}

void LevelPrizeConfig::LoadDataJsonFile() {
    DataJsonFile = authored_table::ReadDataJsonFile(kTableName);
    UpdateDataConfig();
}

// Returns the first match, which is the nearest prize only because the list ascends. With prizes
// at 5, 10 and 15, level 5 gives the one at 10 and level 15 gives none. The pointer goes into the
// list, so it must not outlive a change of it.
const LevelPrizeData* LevelPrizeConfig::GetNextLevelPrizeDataByLevel(const int level) const {
    for (const LevelPrizeData& prize : LevelPrizeList)
        if (prize.LevelUnlock > level) return &prize;
    return nullptr;
}

void LevelPrizeConfig::OnResetAndConvertData() {
    for (LevelPrizeData& prize : LevelPrizeList) {
        // Stops at the first unclaimed prize: for claimed, claimed, unclaimed, the first two
        // become coins and the third stays as it is.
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

void LevelPrizeConfig::CheckStoredList(const KnifeConfig& knifeConfig, StoredFaults& faults) {
    std::vector<LevelPrizeData> kept;
    kept.reserve(LevelPrizeList.size());
    for (const LevelPrizeData& prize : LevelPrizeList) {
        if (!prize.IsCoinPrize() && !knifeConfig.GetKnifeDataById(prize.IdPrize)) {
            faults.Fault(fmt::format("the prize of level {} names the unknown knife {}; left out",
                                     prize.LevelUnlock, prize.IdPrize));
            continue;
        }
        // Compares with the last prize kept, not the last one read: for levels 5, 10, 8, 12 only 8
        // is left out, since 12 is measured against 10. Equal levels are dropped too.
        if (!kept.empty() && prize.LevelUnlock <= kept.back().LevelUnlock) {
            faults.Fault(fmt::format("the prize of level {} does not follow the prize of level {}; left out",
                                     prize.LevelUnlock, kept.back().LevelUnlock));
            continue;
        }
        kept.push_back(prize);
    }
    LevelPrizeList = std::move(kept);
}

void LevelPrizeConfig::UpdateDataConfig() {
    authored_table::ParseInto(kTableName, DataJsonFile, LevelPrizeList);
}

bool LevelPrizeConfig::SaveDataConfig() const {
    if (m_KeepStoredFile) {
        spdlog::error("Level prizes are not saved: their stored file could not be read and is kept as it is");
        return false;
    }
    return DataController::WriteList(DataController::LevelPrizeConfigPath, LevelPrizeList);
}
