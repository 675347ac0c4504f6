#pragma once

#include <string>
#include <vector>

#include "data/LevelPrizeData.h"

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

    void UpdateDataConfig();
    bool SaveDataConfig() const;
};
