/*
 * Loads the knife catalogue and derives from it the thresholds that KnifeDraw compares a drawn
 * number with. The table's text goes into DataJsonFile, from there into ListKnifeData, and a
 * successful parse triggers the threshold sums. Code that changes ListKnifeData directly has to
 * call UpdateTotalKnives itself.
 */
#include "data/KnifeConfig.h"

#include <spdlog/spdlog.h>

#include "data/AuthoredTable.h"
#include "data/DataController.h"

namespace {
constexpr std::string_view kTableName = "KnifeConfig";
}

void KnifeConfig::LoadDataJsonFile() {
    DataJsonFile = authored_table::ReadDataJsonFile(kTableName);
    UpdateDataConfig();
}

// The pointer refers into ListKnifeData, so it must not be kept across a reload of the list.
const KnifeData* KnifeConfig::GetKnifeDataById(const int value) const {
    for (const KnifeData& knife : ListKnifeData)
        if (knife.Id == value) return &knife;
    return nullptr;
}

KNIFE_RARITY KnifeConfig::GetRarityById(const int id) const {
    if (const KnifeData* knife = GetKnifeDataById(id)) return knife->KNIFE_RARITY;
    spdlog::warn("KnifeConfig has no knife {}; it counts as COMMON", id);
    return KNIFE_RARITY::COMMON;
}

void KnifeConfig::UpdateTotalKnives() {
    NumberCommon = NumberUncommon = NumberRare = NumberEpic = NumberLegendary = TotalKnife = 0;
    for (const KnifeData& knife : ListKnifeData) {
        TotalKnife += knife.RatioChanceToEarn;
        switch (knife.KNIFE_RARITY) {
            case KNIFE_RARITY::COMMON:
                NumberCommon += knife.RatioChanceToEarn;
                break;
            case KNIFE_RARITY::UNCOMMON:
                NumberUncommon += knife.RatioChanceToEarn;
                break;
            case KNIFE_RARITY::RARE:
                NumberRare += knife.RatioChanceToEarn;
                break;
            case KNIFE_RARITY::EPIC:
                NumberEpic += knife.RatioChanceToEarn;
                break;
            case KNIFE_RARITY::LEGENDARY:
                NumberLegendary += knife.RatioChanceToEarn;
                break;
        }
    }
    // The order matters, since each sum takes in the one just finished. Weights of 50, 30, 15, 5
    // and 0 give 50, 80, 95, 100 and 0; with a legendary weight of 2 the last becomes 102.
    NumberUncommon += NumberCommon;
    NumberRare += NumberUncommon;
    NumberEpic += NumberRare;
    if (NumberLegendary != 0) NumberLegendary += NumberEpic;
}

void KnifeConfig::UpdateDataConfig() {
    if (authored_table::ParseInto(kTableName, DataJsonFile, ListKnifeData)) UpdateTotalKnives();
}

bool KnifeConfig::SaveDataConfig() const {
    return DataController::WriteList(DataController::KnifeConfigPath, ListKnifeData);
}
