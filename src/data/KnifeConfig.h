#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/KnifeData.h"

// The knife catalogue, in bag order, with the cumulative draw thresholds of the rarities. The
// thresholds are computed whenever the list is loaded (UpdateTotalKnives); they are not in the JSON.
class KnifeConfig {
public:
    std::vector<KnifeData> ListKnifeData;
    std::string DataJsonFile;
    std::int32_t NumberCommon = 0;
    std::int32_t NumberUncommon = 0;
    std::int32_t NumberRare = 0;
    std::int32_t NumberEpic = 0;
    std::int32_t NumberLegendary = 0;
    std::int32_t TotalKnife = 0;

    void LoadDataJsonFile();

    // The first knife with that Id, or none.
    const KnifeData* GetKnifeDataById(int value) const;
    // The rarity of a knife; COMMON (with a warning) for an id the catalogue lacks.
    KNIFE_RARITY GetRarityById(int id) const;

    // Recomputes the thresholds: the draw weights summed per rarity, then made cumulative from COMMON
    // up; NumberLegendary stays 0 when no legendary weight exists.
    void UpdateTotalKnives();

    // Reloads the list from DataJsonFile (nothing without it) and recomputes the thresholds.
    void UpdateDataConfig();
    bool SaveDataConfig() const;
};
