#pragma once

#include <string>
#include <vector>

#include "data/LevelPrizeData.h"

class KnifeConfig;
class StoredFaults;

// The level-unlock prizes in ascending LevelUnlock (the order of the prize pages), with their claimed
// flags; saved to the file "LevelPrizeConfig" after every claim.
class LevelPrizeConfig {
public:
    // What a received prize becomes when the progress is reset.
    static constexpr std::int32_t kResetCoinPrize = 500;

    std::vector<LevelPrizeData> LevelPrizeList;
    std::string DataJsonFile;

    void LoadDataJsonFile();

    // The first prize beyond `level`: the next one to come. None when there is none.
    const LevelPrizeData* GetNextLevelPrizeDataByLevel(int level) const;

    // The prize side of a progress reset: from the first record on, each received prize becomes a fresh
    // 500-coin prize (its LevelUnlock kept); at the first one not received the list is saved and the
    // walk stops. A list received to the end is converted and saved as well.
    void OnResetAndConvertData();

    // The catalogue's checks of a stored list: a knife prize naming a knife the catalogue lacks, and a
    // prize whose level does not rise above the one before it, are left out. Each fault goes to `faults`.
    void CheckStoredList(const KnifeConfig& knifeConfig, StoredFaults& faults);

    // After the stored file could not be read: saves are refused for the rest of the session, so the
    // file, which may be whole, is not replaced by the authored list.
    void KeepStoredFile() { m_KeepStoredFile = true; }

    void UpdateDataConfig();
    bool SaveDataConfig() const;

private:
    bool m_KeepStoredFile = false;
};
