#pragma once

#include "data/DataController.h"
#include "core/GameEnums.h"
#include "data/LevelTableConfig.h"

// The levels of the bonus mode, opened once every 30 levels, LevelId 1 to Count in list order.
class BonusModeConfig : public LevelTableConfig {
public:
    static constexpr GAME_MODE kGameMode = GAME_MODE::BONUS_MODE;

    BonusModeConfig() : LevelTableConfig("BonusModeConfig", DataController::BonusModeConfigPath) {}
};
